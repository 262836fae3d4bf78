#pragma once

#include "engine/math/vector3.h"

#include <vector>

namespace ZeltoGame::Components {

/// The aim of the touch in progress, on its short-lived input entity (InputCommandSystem), as the
/// current frame computed it.
struct ThrowInputComp {
    /// The preview points of the current frame: the system's own list, borrowed (null until the first
    /// sampling pass); valid while the system lives.
    const std::vector<Engine::Vector3>* positions;
    /// Carried; nothing sets or reads it.
    bool isHit;
    /// Vertical start speed, units per second.
    float initVelY;
    /// Unit direction in the horizontal plane, world axes.
    Engine::Vector3 xzDir;
    /// Horizontal length of the throw.
    float totalDistance;
    /// Flight time in seconds: totalDistance / Constants::StartSpeedXZ.
    float totalTime;
    /// The last preview point reached without a hit (a pass that ends on a hit leaves it).
    Engine::Vector3 endPos;
};

}  // namespace ZeltoGame::Components
