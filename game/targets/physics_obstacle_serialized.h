#pragma once

#include "game/targets/physics_obstacle_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object an obstacle, standing: adds a PhysicsObstacleComp.
using PhysicsObstacleSerialized =
    Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::PhysicsObstacleComp>;

}  // namespace ZeltoGame::SerializedComponents
