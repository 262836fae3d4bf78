#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/click_event.h"
#include "integration/serialized_component.h"

#include <utility>
#include <vector>

namespace ZeltoGame::UI {

/// Makes its entity a button: listens to the clicks of `buttons` and adds ButtonComp. A click adds
/// ButtonClickedComp to the entity while it is alive and has ButtonComp (several clicks in a frame make
/// one event); a click after that unhooks the listener from every widget, so a button whose entity is
/// gone, or has lost ButtonComp, stops reporting for good.
class ButtonSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    ~ButtonSerialized() override;

    /// The widgets that report; a file that leaves it empty gets the buttons on the object itself.
    std::vector<Engine::Ref<Engine::Button>> buttons;
    ZELTO_REFLECT(ButtonSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (buttons))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The click listener.
    void OnButtonClicked();

    /// The fill of an empty `buttons`, run when a file describing this behaviour is loaded.
    static void FillButtons(ButtonSerialized& authoring);

  private:
    /// Removes this behaviour's listener from every widget that still exists.
    void Unhook();

    Zelto::Ecs::Entity buttonEntity = Zelto::Ecs::Entity::Null;
    /// The listeners added, one per widget, for their removal.
    std::vector<std::pair<Engine::Ref<Engine::Button>, Engine::ListenerId>> listeners_;
};

}  // namespace ZeltoGame::UI
