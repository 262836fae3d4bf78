#pragma once

#include "engine/math/vector3.h"

namespace ZeltoGame::Templates::Path {

/// A cursor on one polyline path (PathMath). Segment i runs from point i to point i + 1. It means
/// something only for the path that made it.
struct PathWalker {
    /// The point at which the walker's segment starts; the last point after a walk past the end.
    int currentIdx;
    /// The distance from that point along the segment.
    float currentDistanceToIdx;
    /// The walker's position, in the space of the path's points.
    Engine::Vector3 currentPosition;
};

}  // namespace ZeltoGame::Templates::Path
