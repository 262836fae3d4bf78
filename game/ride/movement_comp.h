#pragma once

#include "engine/core/ref.h"
#include "engine/services/spline.h"

namespace ZeltoGame::Components {

/// The character's ride along the road (MovementSystem).
struct MovementComp {
    /// The road.
    Engine::Ref<Engine::Spline> spline;
    /// The place on the road as a fraction of its length, 0 at its start; double, as the spline's.
    double splinePos;
    /// Distance along the road per second.
    float speed;
};

}  // namespace ZeltoGame::Components
