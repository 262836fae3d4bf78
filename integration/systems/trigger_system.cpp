#include "integration/systems/trigger_system.h"

#include "integration/behaviours/trigger_mono.h"
#include "integration/systems/detail/event_bridge.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

void TriggerSystem::Update() {
    detail::RemoveEvents(*triggerEnteredEvents);
    detail::RemoveEvents(*triggerExitEvents);
    for (const int i : *triggers) {
        const Engine::Ref<TriggerMono>& trigger = triggers->Get1(i).triggerMono;
        // Gone with its object while the entity lives on: nothing more to deliver.
        if (!trigger) {
            continue;
        }
        const Ecs::Entity entity = triggers->GetEntity(i);
        detail::DeliverReports(entity, trigger->enteredColliders,
                               &Components::TriggerEnteredEventComp::colliders);
        detail::DeliverReports(entity, trigger->exitedColliders,
                               &Components::TriggerExitEventComp::colliders);
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
