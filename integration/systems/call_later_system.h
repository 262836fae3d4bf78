#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/call_later_comp.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// Runs each CallLaterComp's action once its timer has run out, each frame step: a timer of 0 or less
/// removes the component and then runs the action with the entity (which stays alive); any other
/// loses the frame time. The component goes before the action runs, so the action may give the entity
/// a new CallLaterComp (which waits for the next pass) or destroy it. Entities destroyed by an earlier
/// action of the same pass are passed over.
class CallLaterSystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::CallLaterComp>> callLaterFilter{this};

    void Update() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
