#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a bottle target: adds a BottleComp.
class BottleSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    ZELTO_REFLECT(BottleSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), ())

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::SerializedComponents
