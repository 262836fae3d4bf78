/*
 * Prepares the listeners' lists and lets child objects report through a listener placed elsewhere.
 * A forwarder calls the target's own handler at once, so forwarded reports join the target's
 * direct ones in order of arrival.
 */
#include "integration/behaviours/collision_listener_child_mono.h"
#include "integration/behaviours/collision_listener_mono.h"
#include "integration/behaviours/trigger_child_mono.h"
#include "integration/behaviours/trigger_mono.h"

#include <utility>

namespace Zelto::ZeltoEcsIntegration {

CollisionListenerMono::CollisionListenerMono() {
    // Reserving changes the capacity and not the size, so the lists start empty. Two collisions
    // fit without allocating, and a third makes the vector grow.
    onCollisionEnter.reserve(ListCapacity);
    onCollisionExit.reserve(ListCapacity);
}

TriggerMono::TriggerMono() {
    enteredColliders.reserve(ListCapacity);
    exitedColliders.reserve(ListCapacity);
}

// A forwarder whose target is gone drops the report.

void CollisionListenerChildMono::OnCollisionEnter(const Engine::Collision& collision) {
    if (triggerMono) {
        triggerMono->OnCollisionEnter(collision);
    }
}

void CollisionListenerChildMono::OnCollisionExit(const Engine::Collision& collision) {
    if (triggerMono) {
        triggerMono->OnCollisionExit(collision);
    }
}

void TriggerChildMono::OnTriggerEnter(Engine::Ref<Engine::Collider> other) {
    if (triggerMono) {
        // The reference arrived by value and is not needed afterwards, so it is moved on instead
        // of copied.
        triggerMono->OnTriggerEnter(std::move(other));
    }
}

void TriggerChildMono::OnTriggerExit(Engine::Ref<Engine::Collider> other) {
    if (triggerMono) {
        triggerMono->OnTriggerExit(std::move(other));
    }
}

}  // namespace Zelto::ZeltoEcsIntegration
