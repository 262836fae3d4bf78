#pragma once

#include "game/progress/text_move_comp.h"
#include "integration/component_authoring.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::SerializedComponents::UI {

/// Lets a floating feedback text rise and fade: adds a TextMoveComp with a 1 s timer.
using TextMoveSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::UI::TextMoveComp>;

}  // namespace ZeltoGame::SerializedComponents::UI

/// The text rises and fades for 1 s.
template <>
inline ZeltoGame::Components::UI::TextMoveComp
Zelto::ZeltoEcsIntegration::AuthoredDefaults<ZeltoGame::Components::UI::TextMoveComp>() {
    return {.timer = ZeltoLib::Utils::Timer(1.0f)};
}
