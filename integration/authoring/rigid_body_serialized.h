#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a RigidbodyComp with the rigid body on its own object (null when the object has
/// none; children are not searched).
class RigidBodySerialized final : public SerializedComponent {
  public:
    ZELTO_REFLECT(RigidBodySerialized, (SerializedComponent), ())

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
