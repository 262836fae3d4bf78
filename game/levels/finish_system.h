#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/levels/finish_comp.h"
#include "game/shared/level_state.h"
#include "integration/components/trigger_entered_event_comp.h"

namespace ZeltoGame::Systems {

/// Completes the level when the character enters a finish trigger: on the first player contact
/// (ContactRule) of a finish it sets `levelCompleted`, requests the completion after
/// CompletionDelay seconds (PrototypeUtils::LevelCompleted) and switches itself off; the other
/// finishes entered in the same frame are still looked at, each adding a request of its own. It
/// acts again only after the gameplay group is switched on anew.
class FinishSystem final : public Zelto::Ecs::System {
  public:
    /// Seconds between riding into the finish and the level's end.
    static constexpr float CompletionDelay = 0.5f;

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::FinishComp,
                                            Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>>
        triggeredFinishFilter{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    void Update() override;
};

}  // namespace ZeltoGame::Systems
