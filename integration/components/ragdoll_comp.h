#pragma once

#include "engine/core/ref.h"
#include "integration/behaviours/ragdoll_mono.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// The ragdoll behaviour of an entity's character (RagdollSerialized).
struct RagdollComp {
    Engine::Ref<ZeltoGame::Mono::RagdollMono> ragdollMono;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
