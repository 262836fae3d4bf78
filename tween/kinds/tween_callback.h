#pragma once

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <functional>

namespace Zelto::Tween {

/// Does nothing while it runs and calls `onComplete` with the entity when it ends.
class TweenCallback final : public Tween {
  public:
    /// `onComplete` may be empty: the tween then completes without effect.
    explicit TweenCallback(std::function<void(Ecs::Entity)> onComplete);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;
    void OnComplete(Ecs::Entity entity) override;

    std::function<void(Ecs::Entity)> onComplete;
};

}  // namespace Zelto::Tween
