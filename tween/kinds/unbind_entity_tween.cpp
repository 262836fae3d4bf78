/*
 * Acts only on completion: the empty pose methods leave the pose as the earlier steps set it.
 */
#include "tween/kinds/unbind_entity_tween.h"

#include "integration/scene_object_entity_extensions.h"

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

std::shared_ptr<UnbindEntityTween> UnbindEntityTween::Unbind() {
    return std::make_shared<UnbindEntityTween>();
}

void UnbindEntityTween::Interpolate(Vector3&, Quaternion&, Vector3&, float) {}

void UnbindEntityTween::Predict(Vector3&, Quaternion&, Vector3&) {}

void UnbindEntityTween::OnComplete(Ecs::Entity entity) {
    // The entity is gone after this call, so nothing may use it here afterwards.
    ZeltoEcsIntegration::SceneObjectEntityExtensions::Unbind(entity);
}

}  // namespace Zelto::Tween
