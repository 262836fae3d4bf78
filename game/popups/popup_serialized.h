#pragma once

#include "game/popups/popup_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds PopupComp with no child entities: the root of a popup template. With ButtonSerialized and an
/// AnimatorSerialized it closes when clicked.
using PopupSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<PopupComp>;

}  // namespace ZeltoGame::UI
