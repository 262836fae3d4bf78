#include "tween/tween_system.h"

#include "ecs/world/dtime.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"
#include "tween/detail/tween_pose.h"

#include <cstddef>
#include <memory>

namespace Zelto::Tween {

using ZeltoEcsIntegration::Components::TransformComp;

void TweenSystem::Update() {
    Pass(*tweenFilter, false);
    Pass(*tweenLocalFilter, true);
}

template <class Filter>
void TweenSystem::Pass(Filter& filter, bool isLocal) {
    for (const int i : filter) {
        const Ecs::Entity entity = filter.GetEntity(i);
        // An earlier entity's completion in this pass may have ended this one or taken its time line;
        // its row stays until the loop ends.
        if (!entity.IsAlive() || !entity.HasComponent<TweenComp>() || !entity.HasComponent<TransformComp>()) {
            continue;
        }
        // Kept here: destroying or unbinding the entity clears its TransformComp, and the pose of that
        // frame is still written.
        const Engine::Ref<Engine::Transform> transform = entity.GetComponent<TransformComp>().transform;
        detail::TweenPose pose = detail::TweenPose::Read(*transform, isLocal);
        UpdateTween(entity, entity.GetComponent<TweenComp>(), pose.pos, pose.rot, pose.scale);
        pose.Write(*transform, isLocal);
    }
}

void TweenSystem::UpdateTween(Ecs::Entity tweenEntity, TweenComp& tweenComp, Engine::Vector3& pos,
                              Engine::Quaternion& rotation, Engine::Vector3& scale) {
    tweenComp.time += Ecs::DTime::deltaTime;

    auto& sorted = tweenComp.tweensSortedByStartTime;
    while (static_cast<std::size_t>(tweenComp.tweenStartIdx) < sorted.size() &&
           tweenComp.time >= sorted[static_cast<std::size_t>(tweenComp.tweenStartIdx)]->startTime) {
        tweenComp.activeTweens.push_back(sorted[static_cast<std::size_t>(tweenComp.tweenStartIdx)]);
        ++tweenComp.tweenStartIdx;
    }

    auto& active = tweenComp.activeTweens;
    for (std::size_t i = 0; i < active.size();) {
        // A copy: the completion may destroy the entity, which clears these lists at once.
        const std::shared_ptr<Tween> tween = active[i];
        if (tweenComp.time >= tween->endTime) {
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            tween->Interpolate(pos, rotation, scale, 1.0f);
            tween->OnComplete(tweenEntity);
            if (!tweenEntity.IsAlive()) {
                return;
            }
            continue;  // with the tween that moved into this place
        }
        tween->Interpolate(pos, rotation, scale,
                           (tweenComp.time - tween->startTime) / (tween->endTime - tween->startTime));
        ++i;
    }

    if (tweenComp.time > tweenComp.totalTweenDuration) {
        tweenEntity.RemoveComponent<TweenComp>();
    }
}

}  // namespace Zelto::Tween
