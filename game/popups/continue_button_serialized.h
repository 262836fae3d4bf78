#pragma once

#include "game/popups/continue_button_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds ContinueButtonComp: with ButtonSerialized, a button that loads the next level.
using ContinueButtonSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<ContinueButtonComp>;

}  // namespace ZeltoGame::UI
