#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a DestroyLaterComp with `lifeTime`.
class DestroyLaterSerialized final : public SerializedComponent {
  public:
    /// Seconds.
    float lifeTime = 0.0f;
    ZELTO_REFLECT(DestroyLaterSerialized, (SerializedComponent), (lifeTime))

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
