#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/ride/player_comp.h"
#include "game/targets/bottle_comp.h"
#include "game/targets/pointer_comp.h"
#include "integration/components/trigger_entered_event_comp.h"

namespace ZeltoGame::Systems {

/// Bottles hit by a thrown newspaper: at the first newspaper contact of a bottle's trigger
/// (ContactRule) the progress rises by Constants::HitPoint at the newspaper, the bottle is done for its
/// marker and stops listening (its TriggerComp goes), which is what makes it score once.
class BottleInteractionSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::PlayerComp>> playerFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::BottleComp, Components::PointerComp,
                                            Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>>
        triggeredBottleFilter{this};

    void Update() override;

  private:
    void HandleBottleInteraction();
};

}  // namespace ZeltoGame::Systems
