#pragma once

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zelto::Tween {

/// Lays tweens on an entity's time line. Ask for one with TweenExtensions::Tween (or CreateFactory),
/// chain steps, then call Start:
///
///     TweenExtensions::Tween(entity, false)
///         .ScaleTo(0.15f, {2, 2, 2}, &Easing::Linear)
///         .ScaleTo(0.15f, {1.5f, 1.5f, 1.5f}, &Easing::Linear)
///         .Start();
///
/// Each step starts at the time cursor (0 at first) and, unless it takes no time, moves the cursor to
/// its end; its tweens hold absolute values computed from the pose predicted at the cursor, not the
/// pose the entity has when they play. Durations are in seconds. Factories come from a process-wide
/// pool: the reference a caller gets is valid until Start, after which the factory must not be
/// touched. A factory that is never started is not reused.
class TweenFactory {
  public:
    /// What the factory knows of its entity at the cursor.
    struct TweenState {
        Ecs::Entity entity;
        /// Local position and rotation instead of world ones.
        bool isLocal;
        /// Seconds: where the next step starts.
        float currentTime;
        /// The pose the entity will have at the cursor, predicted from the steps so far.
        Engine::Vector3 currentPos;
        Engine::Quaternion currentRot;
        Engine::Vector3 currentScale;
    };

    TweenFactory(const TweenFactory&) = delete;
    TweenFactory& operator=(const TweenFactory&) = delete;

    /// An idle factory from the pool, or a new one when the pool is empty, set up for `entity`: the
    /// step list empty, the cursor at 0, the pose read from the entity's transform (the local scale,
    /// and the local or world position and rotation). The entity must be alive and have a
    /// TransformComp.
    [[nodiscard]] static TweenFactory& CreateFactory(Ecs::Entity entity, bool isLocal);

    /// Places `tween` over [startTime, endTime], moves the cursor to endTime, lets the tween predict
    /// the pose there, and appends it.
    void AddTween(std::shared_ptr<Tween> tween, float startTime, float endTime);
    /// Places `tween` over `duration` seconds from the cursor.
    void AddTween(std::shared_ptr<Tween> tween, float duration);

    /// Eased steps take a curve each (any float(float) function; it must not be empty).
    TweenFactory& Move(float duration, Engine::Vector3 movement, Easing::EasingFunction easingFunction);
    TweenFactory& MoveTo(float duration, Engine::Vector3 targetPos, Easing::EasingFunction easingFunction);
    /// A jump to the position moved by `movement` that takes no time, then a move back over `duration`.
    TweenFactory& PunchMove(float duration, Engine::Vector3 movement, Easing::EasingFunction easingFunction);
    /// A shake around the position through nSamples keys (ShakePosTween::Shake).
    TweenFactory& ShakePosition(float duration, float minDistance, float maxDistance, int nSamples);
    /// A turn by deltaRot, on the left: about the axes of the space the pose is taken in.
    TweenFactory& Rotate(float duration, Engine::Quaternion deltaRot, Easing::EasingFunction easingFunction);
    TweenFactory& RotateTo(float duration, Engine::Quaternion targetRotation,
                           Easing::EasingFunction easingFunction);
    /// The scale multiplied component by component by `scaleAmount`.
    TweenFactory& Scale(float duration, Engine::Vector3 scaleAmount, Easing::EasingFunction easingFunction);
    TweenFactory& ScaleTo(float duration, Engine::Vector3 targetScale, Easing::EasingFunction easingFunction);
    /// A jump to the scale times `scaleAmount` that takes no time, then a scale back over `duration`.
    TweenFactory& PunchScale(float duration, Engine::Vector3 scaleAmount,
                             Easing::EasingFunction easingFunction);
    /// A shake around the scale through nSamples keys (ShakeScaleTween::Shake).
    TweenFactory& ShakeScale(float duration, float minScaleDif, float maxScaleDif, int nSamples);
    /// A decaying swing about the rotation (RotationSwingTween).
    TweenFactory& RotateSwing(float duration, Engine::Quaternion amount, std::int32_t numberOfShakes);
    /// A jump in place along the arc `jumpMovement`.
    TweenFactory& Jump(float duration, Engine::Vector3 jumpMovement);
    TweenFactory& JumpTo(float duration, Engine::Vector3 endPos, Engine::Vector3 jumpMovement);
    /// Calls `action` with the entity at the cursor; takes no time. `action` may be empty.
    TweenFactory& AddCallback(std::function<void(Ecs::Entity)> action);
    /// Destroys the entity at the cursor; takes no time.
    TweenFactory& DestroyEntity();
    /// Unbinds the entity from its scene object at the cursor; takes no time.
    TweenFactory& UnbindEntity();
    /// Moves the cursor on by `duration`; a trailing wait lengthens the time line.
    TweenFactory& Wait(float duration);

    /// Hands the tweens to the entity's TweenComp (adding it when missing) and the factory back to
    /// the pool. A local factory adds LocalTweenComp, a world one removes it. The tweens join the
    /// time line at the entity's clock: on a new component (clock 0) their times stay as built, so
    /// several Starts before the first pass run side by side; on a time line already playing, the new
    /// steps start from the clock's present value. The component lasts until its clock passes the
    /// latest end of any tween or of this factory's cursor.
    void Start();

    /// Idle factories in the pool.
    [[nodiscard]] static int PoolCount() noexcept;
    /// Forgets every factory, idle or in use.
    static void ResetForTests();

    /// The steps built so far, in build order; emptied by Start and by the next setup.
    std::vector<std::shared_ptr<Tween>> tweens;
    TweenState state;

  private:
    TweenFactory();

    void Setup(Ecs::Entity e, bool isLocal);
    // The jump of a punch, taking no time at the cursor, then its way back over `duration`.
    void AddPunch(std::shared_ptr<Tween> jump, std::shared_ptr<Tween> back, float duration);

    // Between CreateFactory and Start.
    bool inUse_ = false;
};

}  // namespace Zelto::Tween
