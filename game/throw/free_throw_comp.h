#pragma once

#include "engine/math/vector3.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::Components {

/// A newspaper in flight along its arc (FreeThrowSystem). Set at release, but for `lastPos`.
struct FreeThrowComp {
    /// Unit horizontal direction of the throw, world axes.
    Engine::Vector3 xzDir;
    /// Vertical start speed, units per second.
    float initVelY;
    /// Horizontal length of the flight.
    float totalDistance;
    /// Duration: the flight time; counts up from 0.
    ZeltoLib::Utils::Timer timer;
    /// Height at which the arc starts.
    float startY;
    /// Where the arc starts; its y is `startY`.
    Engine::Vector3 startPos;
    /// The end of the last sample step reached without a hit; read by no system.
    Engine::Vector3 destPos;
    /// The body's position at the start of the current fixed step.
    Engine::Vector3 lastPos;
};

}  // namespace ZeltoGame::Components
