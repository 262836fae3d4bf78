#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/trigger_comp.h"
#include "integration/components/trigger_entered_event_comp.h"
#include "integration/components/trigger_exit_event_comp.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// The trigger half of the physics event bridge, as CollisionSystem with TriggerComp, the colliders
/// that TriggerMono collected, TriggerEnteredEventComp and TriggerExitEventComp.
class TriggerSystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::TriggerComp>> triggers{this};
    Ecs::Injected<Ecs::Filter<Components::TriggerEnteredEventComp>> triggerEnteredEvents{this};
    Ecs::Injected<Ecs::Filter<Components::TriggerExitEventComp>> triggerExitEvents{this};

    void Update() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
