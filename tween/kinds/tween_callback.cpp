#include "tween/kinds/tween_callback.h"

#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

TweenCallback::TweenCallback(std::function<void(Ecs::Entity)> onComplete)
    : onComplete(std::move(onComplete)) {}

void TweenCallback::Interpolate(Vector3&, Quaternion&, Vector3&, float) {}

void TweenCallback::Predict(Vector3&, Quaternion&, Vector3&) {}

void TweenCallback::OnComplete(Ecs::Entity entity) {
    // A copy runs: the action may end the time line, and with it the last owner of this tween.
    if (const std::function<void(Ecs::Entity)> action = onComplete) {
        action(entity);
    }
}

}  // namespace Zelto::Tween
