#pragma once

#include "game/popups/restart_button_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds RestartButtonComp: with ButtonSerialized, a button that restarts the level.
using RestartButtonSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<RestartButtonComp>;

}  // namespace ZeltoGame::UI
