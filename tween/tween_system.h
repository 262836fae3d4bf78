#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "integration/components/transform_comp.h"
#include "tween/local_tween_comp.h"
#include "tween/tween_comp.h"

namespace Zelto::Tween {

/// Plays every entity's time line by DTime::deltaTime, once per frame step: first the world time
/// lines (position and rotation in world space), then the local ones (LocalTweenComp). For each
/// entity it reads the pose, advances the clock, starts the tweens whose start the clock has reached,
/// evaluates the active ones (completing those whose end it has reached: a last evaluation at exactly
/// 1, then the completion), removes the TweenComp once the clock has passed the total, and writes the
/// pose back, also in the frame in which the entity is destroyed or unbound. Scale is always local.
/// Two active tweens on one channel: the later started wins for that frame.
class TweenSystem final : public Ecs::System {
  public:
    Ecs::Injected<
        Ecs::Filter<ZeltoEcsIntegration::Components::TransformComp, TweenComp>::Exclude<LocalTweenComp>>
        tweenFilter{this};
    Ecs::Injected<Ecs::Filter<ZeltoEcsIntegration::Components::TransformComp, TweenComp, LocalTweenComp>>
        tweenLocalFilter{this};

    void Update() override;

  private:
    template <class Filter>
    void Pass(Filter& filter, bool isLocal);
    static void UpdateTween(Ecs::Entity tweenEntity, TweenComp& tweenComp, Engine::Vector3& pos,
                            Engine::Quaternion& rotation, Engine::Vector3& scale);
};

}  // namespace Zelto::Tween
