#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Adds PopupButtonComp: with ButtonSerialized, a button that opens a popup from `popupTemplate`.
class PopupButtonSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    Engine::Ref<Engine::Template> popupTemplate;
    ZELTO_REFLECT(PopupButtonSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (popupTemplate))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
