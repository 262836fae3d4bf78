#pragma once

namespace ZeltoGame::Components {

/// An obstacle on or beside the road (PhysicsObstacleSerialized).
struct PhysicsObstacleComp {
    /// Knocked away for good.
    bool isHit;
};

}  // namespace ZeltoGame::Components
