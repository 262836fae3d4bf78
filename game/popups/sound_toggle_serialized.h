#pragma once

#include "game/popups/sound_toggle_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds SoundToggleComp: with ButtonSerialized and ToggleSerialized, the sound setting's toggle.
using SoundToggleSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<SoundToggleComp>;

}  // namespace ZeltoGame::UI
