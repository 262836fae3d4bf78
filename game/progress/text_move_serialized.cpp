/*
 * Starts a floating text's clock: the entity gets a TextMoveComp whose timer is built from
 * Duration, 1 second.
 */
#include "game/progress/text_move_serialized.h"

#include "game/progress/text_move_comp.h"

namespace ZeltoGame::SerializedComponents::UI {

void TextMoveSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::UI::TextMoveComp>().timer = ZeltoLib::Utils::Timer(Duration);
}

}  // namespace ZeltoGame::SerializedComponents::UI
