#pragma once

#include "engine/math/vector3.h"

namespace ZeltoGame::Templates::Spline {

/// A cursor on one BezierSpline, kept by the caller and handed back to its walks. It holds no link to
/// its spline and means something only for the spline that made it.
struct SplineWalker {
    /// The curve the walker is on.
    int currentCurveIdx;
    /// The arc length from the start of that curve to the walker, in the spline's local units.
    float currentDistance;
    /// The walker's world position.
    Engine::Vector3 currentPos;
    /// The global parameter, (curve + the curve's own parameter) / curve count: 0 at the spline's
    /// start, 1 at its end.
    float t;
};

}  // namespace ZeltoGame::Templates::Spline
