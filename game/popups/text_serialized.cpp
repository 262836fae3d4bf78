/*
 * Picks one component for a label by the first reference that is set.
 */
#include "game/popups/text_serialized.h"

#include "game/popups/rich_text_comp.h"
#include "game/popups/rich_text_ui_comp.h"
#include "game/popups/text_comp.h"

namespace ZeltoGame::UI {

void TextSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    if (text) {
        entity.AddComponent<TextComp>().text = text;
    } else if (richText) {
        entity.AddComponent<RichTextComp>().text = richText;
    } else {
        // Also reached with nothing set; a level label needs `richUIText`, since GameUISystem
        // writes through it unchecked.
        entity.AddComponent<RichTextUIComp>().text = richUIText;
    }
}

}  // namespace ZeltoGame::UI
