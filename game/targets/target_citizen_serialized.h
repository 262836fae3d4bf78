#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a walking citizen: adds a TargetCitizenComp, not hit, with this speed.
class TargetCitizenSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// World units per second along the citizen's own forward direction.
    float speed = 0.0f;
    ZELTO_REFLECT(TargetCitizenSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (speed))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::SerializedComponents
