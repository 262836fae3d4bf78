/*
 * Supplies the empty completion step that most kinds simply inherit.
 */
#include "tween/tween.h"

namespace Zelto::Tween {

void Tween::OnComplete(Ecs::Entity) {}

}  // namespace Zelto::Tween
