#pragma once

#include "game/targets/bottle_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a bottle target: adds a BottleComp.
using BottleSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::BottleComp>;

}  // namespace ZeltoGame::SerializedComponents
