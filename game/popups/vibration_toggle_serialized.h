#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Adds VibrationToggleComp: with ButtonSerialized and ToggleSerialized, the vibration setting's toggle.
class VibrationToggleSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    ZELTO_REFLECT(VibrationToggleSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), ())

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
