#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/collision_listener_comp.h"
#include "integration/components/on_collision_enter_event_comp.h"
#include "integration/components/on_collision_exit_event_comp.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// The collision half of the physics event bridge. Each frame step it removes the previous pass's
/// OnCollisionEnterEventComp and OnCollisionExitEventComp, then gives each listening entity (in filter
/// order) the collisions its listener collected since, one event component per kind that had any, and
/// clears the listener's lists. Systems after it see the events in the same frame step and in the
/// after-frame step; systems before it see them in the next frame step, once; fixed-step systems see
/// them in every fixed step of the next frame. While it is switched off, events stay and reports pile
/// up, to be delivered by its first pass after.
class CollisionSystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::CollisionListenerComp>> listeners{this};
    Ecs::Injected<Ecs::Filter<Components::OnCollisionEnterEventComp>> enterEvents{this};
    Ecs::Injected<Ecs::Filter<Components::OnCollisionExitEventComp>> exitEvents{this};

    void Update() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
