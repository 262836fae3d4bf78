#pragma once

#include "game/popups/toggle_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds ToggleComp with these widgets and looks, enabled whatever the authored look; with
/// ButtonSerialized and SoundToggleSerialized or VibrationToggleSerialized, a settings toggle.
using ToggleSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<ToggleComp>;

}  // namespace ZeltoGame::UI

/// A toggle starts enabled; `enabled` is not a setting.
template <>
inline ZeltoGame::UI::ToggleComp Zelto::ZeltoEcsIntegration::AuthoredDefaults<ZeltoGame::UI::ToggleComp>() {
    ZeltoGame::UI::ToggleComp toggle{};
    toggle.enabled = true;
    return toggle;
}
