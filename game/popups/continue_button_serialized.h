#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Adds ContinueButtonComp: with ButtonSerialized, a button that loads the next level.
class ContinueButtonSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    ZELTO_REFLECT(ContinueButtonSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), ())

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
