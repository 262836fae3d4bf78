#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/ref.h"
#include "integration/behaviours/trigger_mono.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// An entity that hears the trigger reports of its object, through the behaviour that TriggerSerialized
/// put there. TriggerSystem turns what it collected into TriggerEnteredEventComp and
/// TriggerExitEventComp; removing this component stops them.
struct TriggerComp : Ecs::IComponentCustomReset<TriggerComp> {
    Engine::Ref<TriggerMono> triggerMono;

    /// Destroys the trigger behaviour (at the end of the frame) when it still exists, and lets go of it.
    static void CustomReset(TriggerComp& comp);
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
