/*
 * Builds the toggle's runtime state from the authored widgets; GameUISystem later corrects
 * `enabled`.
 */
#include "game/popups/toggle_serialized.h"

#include "game/popups/toggle_comp.h"

namespace ZeltoGame::UI {

void ToggleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // The values follow ToggleComp's field order. Neighbours share types (both colours, both
    // sprites), so a swapped pair would still compile.
    entity.AddComponent<ToggleComp>() = ToggleComp{true,
                                                   knob,
                                                   knobContainer,
                                                   barImage,
                                                   barActiveColor,
                                                   barInactiveColor,
                                                   knobImage,
                                                   knobActiveSprite,
                                                   knobInactiveSprite};
}

}  // namespace ZeltoGame::UI
