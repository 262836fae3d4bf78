#pragma once

#include "game/progress/character_progress_slider_ui_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents::UI {

/// Makes its object the HUD's progress slider: adds a CharacterProgressSliderUiComp with these
/// settings.
using CharacterProgressSliderUiSerialized =
    Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::UI::CharacterProgressSliderUiComp>;

}  // namespace ZeltoGame::SerializedComponents::UI

/// The load-time check of a file's progress slider: the three widgets are set, there is at least one
/// background colour and a fill colour for each (Engine::ContentError otherwise).
template <>
void ZeltoGame::SerializedComponents::UI::CharacterProgressSliderUiSerialized::CheckContent(
    ComponentAuthoring& authoring);
