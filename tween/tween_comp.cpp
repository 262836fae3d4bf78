#include "tween/tween_comp.h"

#include "base/assert.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"
#include "integration/entity_extensions.h"
#include "tween/detail/tween_pose.h"
#include "tween/local_tween_comp.h"

#include <cstddef>

namespace Zelto::Tween {

namespace {
constexpr std::size_t SortedCapacity = 16;
constexpr std::size_t ActiveCapacity = 4;
}  // namespace

void TweenComp::CustomCreate(TweenComp& comp) {
    comp.tweensSortedByStartTime.reserve(SortedCapacity);
    comp.activeTweens.reserve(ActiveCapacity);
    comp.time = 0.0f;
    comp.totalTweenDuration = 0.0f;
    comp.tweenStartIdx = 0;
}

void TweenComp::CustomReset(TweenComp& comp) {
    comp.tweensSortedByStartTime.clear();
    comp.activeTweens.clear();
    comp.time = 0.0f;
    comp.totalTweenDuration = 0.0f;
    comp.tweenStartIdx = 0;
}

void TweenComp::ForceComplete(Ecs::Entity entity) {
    ZELTO_ASSERT(
        entity.IsAlive() && entity.HasComponent<TweenComp>() && &entity.GetComponent<TweenComp>() == this,
        "ForceComplete on a component that is not the live entity's own");
    // Out of the component first: removing it below clears its lists.
    std::vector<std::shared_ptr<Tween>> remaining = activeTweens;
    remaining.insert(remaining.end(), tweensSortedByStartTime.begin() + tweenStartIdx,
                     tweensSortedByStartTime.end());

    const bool isLocal = entity.HasComponent<LocalTweenComp>();
    const Engine::Ref<Engine::Transform> transform =
        ZeltoEcsIntegration::EntityExtensions::GetTransform(entity);
    detail::TweenPose pose = detail::TweenPose::Read(*transform, isLocal);
    for (const std::shared_ptr<Tween>& tween : remaining) {
        tween->Interpolate(pose.pos, pose.rot, pose.scale, 1.0f);
    }
    pose.Write(*transform, isLocal);

    // Gone before the completions run, so TweenSystem never completes these tweens again and a
    // completion that starts a new time line on the entity gets a component of its own.
    entity.RemoveComponent<TweenComp>();
    for (const std::shared_ptr<Tween>& tween : remaining) {
        tween->OnComplete(entity);
        if (!entity.IsAlive()) {
            break;
        }
    }
}

}  // namespace Zelto::Tween
