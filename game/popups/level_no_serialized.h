#pragma once

#include "game/popups/level_no_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::UI {

/// Adds LevelNoComp: with TextSerialized holding a screen-space label, the level label.
using LevelNoSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<LevelNoComp>;

}  // namespace ZeltoGame::UI
