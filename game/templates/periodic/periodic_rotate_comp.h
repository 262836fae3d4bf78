#pragma once

#include "easing/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::Templates::PeriodicMovement {

/// Turns an entity's object from its start rotation by a swing of Euler angles and back
/// (PeriodicTransformationSystem).
struct PeriodicRotateComp {
    /// The local rotation at the start of the cycle.
    Engine::Quaternion startRotation;
    /// The Euler angles of the full swing, in degrees.
    Engine::Vector3 deltaRotation;
    /// Its duration is one cycle there and back, in seconds.
    ZeltoLib::Utils::Timer timer;
    Zelto::Tween::Easing::EasingFunction easingFunction;
};

}  // namespace ZeltoGame::Templates::PeriodicMovement
