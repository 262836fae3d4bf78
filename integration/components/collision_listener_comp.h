#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/ref.h"
#include "integration/behaviours/collision_listener_mono.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// An entity that hears the collision reports of a body, through the listener behaviour that
/// CollisionListenerSerialized put on the body's object. CollisionSystem turns what it collected into
/// OnCollisionEnterEventComp and OnCollisionExitEventComp.
struct CollisionListenerComp : Ecs::IComponentCustomReset<CollisionListenerComp> {
    Engine::Ref<CollisionListenerMono> listenerMono;

    /// Destroys the listener behaviour (at the end of the frame) when it still exists, and lets go of it.
    static void CustomReset(CollisionListenerComp& comp);
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
