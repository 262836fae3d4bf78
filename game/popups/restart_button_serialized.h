#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Adds RestartButtonComp: with ButtonSerialized, a button that restarts the level.
class RestartButtonSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    ZELTO_REFLECT(RestartButtonSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), ())

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
