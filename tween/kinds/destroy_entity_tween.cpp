/*
 * Ends an entity as a step of a sequence: evaluation and prediction leave the pose to the other
 * steps, and only completion acts.
 */
#include "tween/kinds/destroy_entity_tween.h"

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

std::shared_ptr<DestroyEntityTween> DestroyEntityTween::DestroyEntity() {
    return std::make_shared<DestroyEntityTween>();
}

void DestroyEntityTween::Interpolate(Vector3&, Quaternion&, Vector3&, float) {}

void DestroyEntityTween::Predict(Vector3&, Quaternion&, Vector3&) {}

void DestroyEntityTween::OnComplete(Ecs::Entity entity) {
    entity.Destroy();
}

}  // namespace Zelto::Tween
