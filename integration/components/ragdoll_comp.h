#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "integration/behaviours/ragdoll_mono.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// The ragdoll behaviour of an entity's character (RagdollSerialized).
struct RagdollComp {
    /// A file that leaves it empty gets the first RagdollMono on the object or its active descendants.
    Engine::Ref<ZeltoGame::Mono::RagdollMono> ragdollMono;
    ZELTO_REFLECT(RagdollComp, (), (ragdollMono))
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
