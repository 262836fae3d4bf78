#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

#include <cstddef>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Components {

/// The reports of one bridge pass that a collider entered a trigger, in report order: added by the bridge
/// system in the frame step and removed by its next pass, so its list is never empty.
struct TriggerEnteredEventComp : Ecs::IComponentCustomCreate<TriggerEnteredEventComp>,
                                 Ecs::IComponentCustomReset<TriggerEnteredEventComp> {
    static constexpr std::size_t EventListCapacity = 2;

    std::vector<Engine::Ref<Engine::Collider>> colliders;

    /// A new, empty list with room for 2.
    static void CustomCreate(TriggerEnteredEventComp& comp) {
        comp.colliders = {};
        comp.colliders.reserve(EventListCapacity);
    }
    /// Empties the list and keeps it, so the slot allocates nothing when it is used again.
    static void CustomReset(TriggerEnteredEventComp& comp) { comp.colliders.clear(); }
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
