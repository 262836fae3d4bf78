#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Adds PopupComp with no child entities: the root of a popup template. With ButtonSerialized and an
/// AnimatorSerialized it closes when clicked.
class PopupSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    ZELTO_REFLECT(PopupSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), ())

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
