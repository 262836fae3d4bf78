#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <vector>

namespace ZeltoGame::Utils {

/// Quadratic Bezier curves in 2D and 3D, and their point lists for drawing or placing objects along a
/// bend: `p0` is the start, `p1` the end and `controlNode` the point the curve bends towards. The
/// parameter `time` runs from 0 (p0) to 1 (p1) and is not clamped: beyond, the parabola goes on.
/// Single precision throughout.
class Bezier {
  public:
    Bezier() = delete;

    /// (1 - t)² p0 + 2t(1 - t) controlNode + t² p1.
    static Engine::Vector2 GetPointVector2(Engine::Vector2 p0, Engine::Vector2 p1,
                                           Engine::Vector2 controlNode, float time) noexcept;
    static Engine::Vector3 GetPointVector3(Engine::Vector3 p0, Engine::Vector3 p1,
                                           Engine::Vector3 controlNode, float time) noexcept;
    /// segmentCount + 1 points at the parameters i / segmentCount, i = 0 to segmentCount: p0 first, p1
    /// last. A count of 0 gives the one point p0; a negative count, none.
    static std::vector<Engine::Vector2> GetPointsVector2(Engine::Vector2 p0, Engine::Vector2 p1,
                                                         Engine::Vector2 controlNode, int segmentCount);
    static std::vector<Engine::Vector3> GetPointsVector3(Engine::Vector3 p0, Engine::Vector3 p1,
                                                         Engine::Vector3 controlNode, int segmentCount);
};

}  // namespace ZeltoGame::Utils
