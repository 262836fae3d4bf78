#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a DestroyOutOfScreenComp with `boundSize`.
class DestroyOutOfScreenSerialized final : public SerializedComponent {
  public:
    /// The full size of the box tested against the view.
    Engine::Vector3 boundSize;
    ZELTO_REFLECT(DestroyOutOfScreenSerialized, (SerializedComponent), (boundSize))

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
