#include "game/popups/button_serialized.h"

#include "engine/scene/scene_object.h"
#include "game/popups/button_clicked_comp.h"
#include "game/popups/button_comp.h"

namespace ZeltoGame::UI {

ButtonSerialized::~ButtonSerialized() {
    // The widgets may outlive this behaviour (another object's buttons); their listeners hold it.
    Unhook();
}

void ButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    buttonEntity = entity;
    // A second binding (a pooled view) listens once, not twice.
    Unhook();
    for (const Engine::Ref<Engine::Button>& button : buttons) {
        listeners_.emplace_back(button, button->onClick().AddListener([this] { OnButtonClicked(); }));
    }
    entity.AddComponent<ButtonComp>();
}

void ButtonSerialized::OnButtonClicked() {
    if (buttonEntity.IsAlive() && buttonEntity.HasComponent<ButtonComp>()) {
        buttonEntity.AddComponent<ButtonClickedComp>();
        return;
    }
    Unhook();
}

void ButtonSerialized::FillButtons(ButtonSerialized& authoring) {
    if (authoring.buttons.empty()) {
        authoring.buttons = authoring.sceneObject()->GetBehaviours<Engine::Button>();
    }
}

void ButtonSerialized::Unhook() {
    for (const auto& [button, id] : listeners_) {
        if (button) {
            button->onClick().RemoveListener(id);
        }
    }
    listeners_.clear();
}

}  // namespace ZeltoGame::UI
