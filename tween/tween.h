#pragma once

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Zelto::Tween {

/// One timed step of an entity's animation. Over [startTime, endTime] of the entity's tween clock it
/// drives one channel of the pose (position, rotation or local scale), or does nothing while it runs
/// and acts once when it ends. Every value a tween holds is absolute, fixed when it is made from the
/// pose its builder predicts. A tween belongs to the one time line it was placed on and holds no
/// reference to its entity. Tweens are shared (`std::shared_ptr`): a time line lists each one twice
/// while it plays, and its player keeps it alive across its own `OnComplete`, which may destroy the
/// component that lists it.
class Tween {
  public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    /// Overwrites the channel this tween drives with its value at `normalizedTime` (0 at startTime,
    /// 1 at endTime) and leaves the others alone. The three hold the entity's current pose.
    virtual void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                             float normalizedTime) = 0;
    /// Overwrites the pose predicted at this tween's start with its end state; kinds that end where
    /// they began leave it unchanged.
    virtual void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) = 0;
    /// Called once, right after the final Interpolate at 1. Does nothing unless a kind acts here.
    virtual void OnComplete(Ecs::Entity entity);

    /// Seconds on the entity's tween clock, set when the tween is placed on a time line; 0 before.
    float startTime = 0.0f;
    float endTime = 0.0f;

  protected:
    Tween() = default;
};

}  // namespace Zelto::Tween
