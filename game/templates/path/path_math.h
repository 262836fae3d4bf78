#pragma once

#include "engine/math/vector3.h"
#include "game/templates/path/path_walker.h"

#include <span>

namespace ZeltoGame::Templates::Path {

/// Walking a cursor along a polyline of 3-vectors by distance, and the path's point nearest to a
/// position. A path has at least two points; walks take a movement of 0 or more.
class PathMath {
  public:
    PathMath() = delete;

    /// {0, 0, path[0]}.
    [[nodiscard]] static PathWalker GetStartWalker(std::span<const Engine::Vector3> path);
    /// {count - 2, the last segment's length, the last point}.
    [[nodiscard]] static PathWalker GetEndWalker(std::span<const Engine::Vector3> path);
    /// Moves the walker forward by `movement`; true once it has reached the end, where it stands on
    /// the last point {count - 1, 0, last}. Reaching a point exactly puts it at distance 0 on the next
    /// segment; segments of length 0 are passed over.
    static bool Walk(std::span<const Engine::Vector3> path, PathWalker& pathWalker, float movement);
    /// Moves the walker backward by `movement`; false when it has passed the start (it is then the
    /// start walker). Reaching the start exactly is still true.
    static bool WalkBack(std::span<const Engine::Vector3> path, PathWalker& pathWalker, float movement);
    /// path[currentIdx] + the unit direction of segment currentIdx * currentDistanceToIdx. A segment
    /// not longer than 0.00001, and the last point (no segment after it), give path[currentIdx].
    [[nodiscard]] static Engine::Vector3 GetPosition(std::span<const Engine::Vector3> path, int currentIdx,
                                                     float currentDistanceToIdx);
    /// The sum of the segments' lengths; 0 for fewer than two points.
    [[nodiscard]] static float GetLength(std::span<const Engine::Vector3> path) noexcept;
    /// The walker at the point of the path nearest to `pos`; of equally near segments the first.
    [[nodiscard]] static PathWalker GetClosestPointOnPath(std::span<const Engine::Vector3> path,
                                                          Engine::Vector3 pos);
};

}  // namespace ZeltoGame::Templates::Path
