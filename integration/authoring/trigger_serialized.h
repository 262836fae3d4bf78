#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Makes its entity hear the trigger reports of its object: a TriggerMono on the object and a
/// TriggerComp holding it. When the object has no rigid body of its own, every trigger collider on its
/// active descendants gets a TriggerChildMono forwarding to that TriggerMono (one per collider, so a
/// child with two trigger colliders reports each contact twice); with a body of its own the engine
/// already reports its children's triggers to it.
class TriggerSerialized final : public SerializedComponent {
  public:
    ZELTO_REFLECT(TriggerSerialized, (SerializedComponent), ())

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
