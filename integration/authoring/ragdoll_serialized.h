#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "integration/behaviours/ragdoll_mono.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a RagdollComp with `ragdollMono`.
class RagdollSerialized final : public SerializedComponent {
  public:
    /// A file that leaves it empty gets the first RagdollMono on the object or its active descendants.
    Engine::Ref<ZeltoGame::Mono::RagdollMono> ragdollMono;
    ZELTO_REFLECT(RagdollSerialized, (SerializedComponent), (ragdollMono))

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;

    /// The fill of an empty `ragdollMono`, run when a file describing this behaviour is loaded.
    static void FillFromObject(RagdollSerialized& authoring);
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
