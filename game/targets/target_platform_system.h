#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/ride/player_comp.h"
#include "game/shared/level_state.h"
#include "game/targets/movable_platform_comp.h"
#include "game/targets/pointer_comp.h"
#include "game/targets/trigger_button_comp.h"
#include "integration/components/on_collision_enter_event_comp.h"
#include "integration/components/trigger_entered_event_comp.h"

namespace ZeltoGame::Systems {

/// Barriers and their buttons, each frame. The player riding into a closed barrier crashes (animator
/// off, ragdoll loose) and fails the level after FailureDelay. A thrown newspaper hitting a button not
/// yet activated (ContactRule) activates it: particles, a pop of its look (bound to an entity of its
/// own) and the grey material; its barrier opens (every collider in it destroyed, the door animation)
/// and the progress rises by Constants::HitPoint at the newspaper. Barriers are handled before buttons.
class TargetPlatformSystem final : public Zelto::Ecs::System {
  public:
    /// Seconds between a crash and the failure it requests.
    static constexpr float FailureDelay = 1.0f;

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::MovablePlatformComp,
                                            Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>>
        triggeredPlatformFilter{this};
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::TriggerButtonComp, Components::PointerComp,
                           Zelto::ZeltoEcsIntegration::Components::OnCollisionEnterEventComp>>
        activatedButtonFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::PlayerComp>> playerFilter{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    void Update() override;

  private:
    void HandleTriggeredPlatforms();
    void HandleActivatedButtons();
    /// Plays the button's hit and opens its barrier.
    static void ActivateButton(Zelto::Ecs::World& world, Components::TriggerButtonComp& button);
};

}  // namespace ZeltoGame::Systems
