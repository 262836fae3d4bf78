#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/ride/player_comp.h"
#include "game/targets/house_comp.h"
#include "game/targets/pointer_comp.h"
#include "integration/components/trigger_entered_event_comp.h"

namespace ZeltoGame::Systems {

/// Houses hit by a thrown newspaper: each frame, for every newspaper contact of a house's trigger
/// (ContactRule), a house not yet done (its PointerComp::isHit, also set when the player passed it)
/// becomes done, lights its window and raises the progress by Constants::HitPoint at the newspaper.
class HouseSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::HouseComp, Components::PointerComp,
                                            Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>>
        triggeredHouseFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::PlayerComp>> playerFilter{this};

    void Update() override;
};

}  // namespace ZeltoGame::Systems
