#pragma once

#include "ecs/storage/component_kinds.h"
#include "ecs/world/entity.h"
#include "tween/tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zelto::Tween {

/// An entity's time line of tweens, played by TweenSystem. The create hook makes the lists once per
/// pool slot; the reset hook clears them for reuse.
struct TweenComp : Ecs::IComponentCustomCreate<TweenComp>, Ecs::IComponentCustomReset<TweenComp> {
    /// Every tween handed to the entity since the component was made, ordered by startTime (equal
    /// start times in the order they were built); started and finished tweens stay in it.
    std::vector<std::shared_ptr<Tween>> tweensSortedByStartTime;
    /// Tweens that have started and not yet completed, in the order they started.
    std::vector<std::shared_ptr<Tween>> activeTweens;
    /// The entity's tween clock, in seconds; 0 when the component is made.
    float time;
    /// The clock value after which the component removes itself.
    float totalTweenDuration;
    /// Index in tweensSortedByStartTime of the next tween to start.
    std::int32_t tweenStartIdx;

    /// Room for 16 tweens and 4 active ones; the numbers 0.
    static void CustomCreate(TweenComp& comp);
    /// Both lists emptied (their room kept), the numbers 0.
    static void CustomReset(TweenComp& comp);

    /// Brings `entity`'s time line to its end at once: every tween still to complete (the active ones,
    /// then those not yet started, in order) is evaluated at 1 on the entity's pose (local with
    /// LocalTweenComp, world otherwise; the scale is local), the pose is written, the component is
    /// removed, and then each of those tweens completes once, in the same order, until one leaves the
    /// entity dead. The component goes before the completions, so one of them may start a new time
    /// line. This must be `entity`'s own component; the entity needs a TransformComp.
    void ForceComplete(Ecs::Entity entity);
};

}  // namespace Zelto::Tween
