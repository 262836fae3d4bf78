#pragma once

#include "engine/math/vector3.h"

namespace Engine {

/// A point of a spline in world space: where it is and which way is up there.
struct SplineSample {
    Vector3 position;
    /// Unit length, at right angles to the spline's direction there.
    Vector3 up;
};

}  // namespace Engine
