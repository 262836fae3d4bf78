#include "integration/systems/trigger_system.h"

#include "integration/behaviours/trigger_mono.h"
#include "integration/systems/detail/event_bridge.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

void TriggerSystem::Update() {
    detail::RunBridgePass(*triggers, &Components::TriggerComp::triggerMono, *triggerEnteredEvents,
                          &TriggerMono::enteredColliders, &Components::TriggerEnteredEventComp::colliders,
                          *triggerExitEvents, &TriggerMono::exitedColliders,
                          &Components::TriggerExitEventComp::colliders);
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
