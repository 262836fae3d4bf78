#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::Components {

/// An obstacle on or beside the road (PhysicsObstacleSerialized).
struct PhysicsObstacleComp {
    /// Knocked away for good.
    bool isHit;
    ZELTO_REFLECT(PhysicsObstacleComp, (), ())
};

}  // namespace ZeltoGame::Components
