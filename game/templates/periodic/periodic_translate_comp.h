#pragma once

#include "easing/easing.h"
#include "engine/math/vector3.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::Templates::PeriodicMovement {

/// Moves an entity's object back and forth between two positions (PeriodicTransformationSystem).
struct PeriodicTranslateComp {
    /// The ends of the movement, in the space of the object's parent (world space for a root).
    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    /// Its duration is one cycle there and back, in seconds.
    ZeltoLib::Utils::Timer timer;
    Zelto::Tween::Easing::EasingFunction easingFunction;
};

}  // namespace ZeltoGame::Templates::PeriodicMovement
