/*
 * Copies the authored template reference into PopupButtonComp, where GameUISystem reads it when
 * the button is clicked.
 */
#include "game/popups/popup_button_serialized.h"

#include "game/popups/popup_button_comp.h"

namespace ZeltoGame::UI {

void PopupButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<PopupButtonComp>().popupTemplate = popupTemplate;
}

}  // namespace ZeltoGame::UI
