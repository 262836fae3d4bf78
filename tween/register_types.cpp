/*
 * Ties a behaviour type to the string by which it is looked up.
 */
#include "tween/register_types.h"

#include "engine/assets/type_registry.h"
#include "tween/tween_test_controller.h"

namespace Zelto::Tween {

void RegisterTypes() {
    Engine::TypeRegistry::Register<TweenTestController>("TweenTestController");
}

}  // namespace Zelto::Tween
