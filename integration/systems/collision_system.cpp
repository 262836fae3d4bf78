/*
 * Feeds the collision types to the shared bridge pass as member pointers, so the order of removal
 * and delivery is kept in RunBridgePass alone.
 */
#include "integration/systems/collision_system.h"

#include "integration/behaviours/collision_listener_mono.h"
#include "integration/systems/detail/event_bridge.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

void CollisionSystem::Update() {
    // The enter arguments precede the exit ones, matching the order of delivery.
    detail::RunBridgePass(*listeners, &Components::CollisionListenerComp::listenerMono, *enterEvents,
                          &CollisionListenerMono::onCollisionEnter,
                          &Components::OnCollisionEnterEventComp::collisions, *exitEvents,
                          &CollisionListenerMono::onCollisionExit,
                          &Components::OnCollisionExitEventComp::collisions);
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
