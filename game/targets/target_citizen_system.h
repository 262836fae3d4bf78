#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector3.h"
#include "game/ride/player_comp.h"
#include "game/targets/pointer_comp.h"
#include "game/targets/target_citizen_comp.h"
#include "integration/components/animator_comp.h"
#include "integration/components/transform_comp.h"
#include "integration/components/trigger_entered_event_comp.h"

namespace ZeltoGame::Systems {

/// Citizens: each frame those not hit walk `speed` * DTime::deltaTime along their own forward
/// direction; then each one not hit that a thrown newspaper entered (ContactRule) becomes a ragdoll
/// (animator off, every body under the animator dynamic, the body nearest the newspaper pushed), is
/// done for its marker, and raises the progress by Constants::HitPoint at the newspaper.
class TargetCitizenSystem final : public Zelto::Ecs::System {
  public:
    /// The push given to the body nearest the newspaper, per unit of horizontal direction.
    static constexpr float HitImpulse = 100.0f;

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::TargetCitizenComp,
                                            Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        targetCitizenFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<
        Components::TargetCitizenComp, Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp,
        Zelto::ZeltoEcsIntegration::Components::AnimatorComp, Components::PointerComp>>
        hittedCitizenFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::PlayerComp>> playerFilter{this};

    /// The impulse for a body at `bodyPosition` hit by a newspaper at `newspaperPosition`: HitImpulse
    /// times the x and z of the unit vector from the body to the newspaper (normalised before its y is
    /// dropped), nothing along y. Deliberately toward the newspaper, not away from it: the citizens'
    /// fall was tuned with this push.
    [[nodiscard]] static Engine::Vector3 ImpulseTowardNewspaper(Engine::Vector3 bodyPosition,
                                                                Engine::Vector3 newspaperPosition) noexcept;

    void Update() override;

  private:
    void HandleCitizenMovement() const;
    void HandleHittedCitizens();
};

}  // namespace ZeltoGame::Systems
