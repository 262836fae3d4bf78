#pragma once

#include "game/popups/vibration_toggle_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds VibrationToggleComp: with ButtonSerialized and ToggleSerialized, the vibration setting's toggle.
using VibrationToggleSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<VibrationToggleComp>;

}  // namespace ZeltoGame::UI
