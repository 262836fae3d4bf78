#pragma once

#include "game/ride/movement_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents {

/// Puts its object on the road: adds a MovementComp at the road's start (fraction 0).
using MovementSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::MovementComp>;

}  // namespace ZeltoGame::SerializedComponents
