/*
 * Evaluates quadratic Bezier curves through two templates, so the 2D and 3D versions cannot drift
 * apart. The public methods only forward to them: PointAt computes one point, and PointsOf calls
 * it at evenly spaced parameters to build a list. No state is kept between calls.
 */
#include "game/templates/bezier/bezier.h"

#include <cstddef>

namespace ZeltoGame::Utils {

namespace {

// The three weights add up to 1 at any time. On one axis with p0 = 0, p1 = 10 and controlNode = 4,
// time 0.5 gives 2 + 0 + 2.5 = 4.5: the curve is drawn towards the control point without reaching
// it.
template <class Vector>
Vector PointAt(Vector p0, Vector p1, Vector controlNode, float time) noexcept {
    const float u = 1.0f - time;
    return u * (2.0f * controlNode * time) + u * u * p0 + time * time * p1;
}

// The points are even in the parameter, not in distance, so their spacing along the curve can
// vary.
template <class Vector>
std::vector<Vector> PointsOf(Vector p0, Vector p1, Vector controlNode, int segmentCount) {
    std::vector<Vector> points;
    if (segmentCount < 0) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(segmentCount) + 1);
    // No segment: the parameter 0 / 0 would make the one point NaN; it is the start.
    const float count = segmentCount > 0 ? static_cast<float>(segmentCount) : 1.0f;
    for (int i = 0; i <= segmentCount; ++i) {
        // Dividing afresh for each point avoids the rounding error a running sum would gather, and
        // the last parameter is exactly 1. Four segments give 0, 0.25, 0.5, 0.75 and 1.
        points.push_back(PointAt(p0, p1, controlNode, static_cast<float>(i) / count));
    }
    return points;
}

}  // namespace

Engine::Vector2 Bezier::GetPointVector2(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 controlNode,
                                        float time) noexcept {
    return PointAt(p0, p1, controlNode, time);
}

Engine::Vector3 Bezier::GetPointVector3(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 controlNode,
                                        float time) noexcept {
    return PointAt(p0, p1, controlNode, time);
}

std::vector<Engine::Vector2> Bezier::GetPointsVector2(Engine::Vector2 p0, Engine::Vector2 p1,
                                                      Engine::Vector2 controlNode, int segmentCount) {
    return PointsOf(p0, p1, controlNode, segmentCount);
}

std::vector<Engine::Vector3> Bezier::GetPointsVector3(Engine::Vector3 p0, Engine::Vector3 p1,
                                                      Engine::Vector3 controlNode, int segmentCount) {
    return PointsOf(p0, p1, controlNode, segmentCount);
}

}  // namespace ZeltoGame::Utils
