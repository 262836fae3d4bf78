#pragma once

#include "game/popups/popup_button_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds PopupButtonComp: with ButtonSerialized, a button that opens a popup from `popupTemplate`.
using PopupButtonSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<PopupButtonComp>;

}  // namespace ZeltoGame::UI
