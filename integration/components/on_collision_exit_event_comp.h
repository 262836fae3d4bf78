#pragma once

#include "ecs/storage/component_kinds.h"
// Collision holds Refs to both; they must be complete where one is copied or destroyed.
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

#include <vector>

namespace Zelto::ZeltoEcsIntegration::Components {

/// The reports of one bridge pass that a collision ended, in report order: added by the bridge system in the
/// frame step and removed by its next pass, so its list is never empty.
struct OnCollisionExitEventComp : Ecs::IComponentCustomCreate<OnCollisionExitEventComp>,
                                  Ecs::IComponentCustomReset<OnCollisionExitEventComp> {
    std::vector<Engine::Collision> collisions;

    /// A new, empty list.
    static void CustomCreate(OnCollisionExitEventComp& comp) { comp.collisions = {}; }
    /// Empties the list and keeps it, so the slot allocates nothing when it is used again.
    static void CustomReset(OnCollisionExitEventComp& comp) { comp.collisions.clear(); }
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
