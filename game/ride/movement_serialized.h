#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/services/spline.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Puts its object on the road: adds a MovementComp at the road's start (fraction 0).
class MovementSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The road.
    Engine::Ref<Engine::Spline> spline;
    /// Distance along the road per second.
    float speed = 0.0f;
    ZELTO_REFLECT(MovementSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (spline, speed))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::SerializedComponents
