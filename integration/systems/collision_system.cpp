#include "integration/systems/collision_system.h"

#include "integration/behaviours/collision_listener_mono.h"
#include "integration/systems/detail/event_bridge.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

void CollisionSystem::Update() {
    detail::RemoveEvents(*enterEvents);
    detail::RemoveEvents(*exitEvents);
    for (const int i : *listeners) {
        const Engine::Ref<CollisionListenerMono>& listener = listeners->Get1(i).listenerMono;
        // Gone with its object while the entity lives on: nothing more to deliver.
        if (!listener) {
            continue;
        }
        const Ecs::Entity entity = listeners->GetEntity(i);
        detail::DeliverReports(entity, listener->onCollisionEnter,
                               &Components::OnCollisionEnterEventComp::collisions);
        detail::DeliverReports(entity, listener->onCollisionExit,
                               &Components::OnCollisionExitEventComp::collisions);
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
