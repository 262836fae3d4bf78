#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/components/transform_comp.h"
#include "integration/easy_level_controller.h"

namespace Zelto::Tween {

/// The demonstration level of the tween library ("TweenTestController" in scene files): it binds the
/// scene, lays the same sequences on every bound object when the level wakes and plays them. Each
/// cube moves up and left, logs "Movement Complete" at 2 s, "Start Jump" at 2.5 s and "Shake Start"
/// at 3.5 s, scales, shakes and moves to the origin, while it turns half round and swings; a cube's
/// second child, when it has one, bobs for a second and swings for ten, then is unbound and stays
/// where it is.
class TweenTestController final : public ZeltoEcsIntegration::EasyLevelController {
  public:
    /// Lays the sequences when it wakes: on every entity without a rigid body, then on every one with.
    class SetupSystem final : public Ecs::System {
      public:
        Ecs::Injected<Ecs::Filter<ZeltoEcsIntegration::Components::TransformComp>::Exclude<
            ZeltoEcsIntegration::Components::RigidbodyComp>>
            cubesFilter{this};
        Ecs::Injected<Ecs::Filter<ZeltoEcsIntegration::Components::RigidbodyComp>> cubesRigidbodyFilter{this};

        void Awake() override;

      private:
        void AddTween(Ecs::Entity entity);
    };

  protected:
    /// LevelLoadingSystem, SetupSystem, TweenSystem, all in group 0.
    void AddSystems() override;
    /// Registers nothing.
    void OnInject() override;
};

}  // namespace Zelto::Tween
