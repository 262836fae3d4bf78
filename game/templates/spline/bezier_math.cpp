/*
 * Evaluates, measures and halves cubic Bezier curves. Length rests on the derivative: its
 * magnitude is the speed, and Simpson's rule sums that speed over a parameter range. The search
 * for a distance runs this the other way, correcting a parameter until the length measured up to
 * it fits. No state is kept between calls, so each search measures the curve anew.
 */
#include "game/templates/spline/bezier_math.h"

#include "base/assert.h"
#include "engine/math/mathf.h"
#include "lib/math/vec3_math.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace ZeltoGame::Templates::Spline {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// Must stay even, because Simpson's rule takes intervals in pairs. One length costs 21 speed
// evaluations.
constexpr int SimpsonIntervals = 20;

const Vector3& At(std::span<const Vector3> points, int idx) {
    return points[static_cast<std::size_t>(idx)];
}

}  // namespace

Vector3 BezierMath::GetPoint(std::span<const Vector3> points, int startPointIdx, float t) noexcept {
    ZELTO_ASSERT(startPointIdx >= 0 && static_cast<std::size_t>(startPointIdx) + 3 < points.size(),
                 "a curve needs four points from its start index");
    // The end point P3 is passed before the second handle P2, so the last two are not in array
    // order.
    return ZeltoLib::Math::Vec3Math::CalculateBezier(At(points, startPointIdx), At(points, startPointIdx + 1),
                                                     At(points, startPointIdx + 3),
                                                     At(points, startPointIdx + 2), Mathf::Clamp01(t));
}

Vector3 BezierMath::DeCasteljausAlgorithmDerivative(std::span<const Vector3> points, int startIdx,
                                                    float t) noexcept {
    ZELTO_ASSERT(startIdx >= 0 && static_cast<std::size_t>(startIdx) + 3 < points.size(),
                 "a curve needs four points from its start index");
    const Vector3 p0 = At(points, startIdx);
    const Vector3 p1 = At(points, startIdx + 1);
    const Vector3 p2 = At(points, startIdx + 2);
    const Vector3 p3 = At(points, startIdx + 3);
    // At t = 0 this leaves 3(P1 - P0), at t = 1 it leaves 3(P3 - P2), so a handle lying on its
    // anchor gives zero speed there.
    return 3.0f * (p1 - p0) + 6.0f * t * (p0 - 2.0f * p1 + p2) -
           3.0f * t * t * (p0 - 3.0f * p1 + 3.0f * p2 - p3);
}

float BezierMath::GetArcLengthIntegrand(std::span<const Vector3> points, int startIdx, float t) noexcept {
    return DeCasteljausAlgorithmDerivative(points, startIdx, t).Magnitude();
}

float BezierMath::GetLengthSimpsons(std::span<const Vector3> points, int startIdx, float tStart,
                                    float tEnd) noexcept {
    const float h = (tEnd - tStart) / static_cast<float>(SimpsonIntervals);
    float odd = 0.0f;
    for (int k = 1; k < SimpsonIntervals; k += 2) {
        odd += GetArcLengthIntegrand(points, startIdx, tStart + static_cast<float>(k) * h);
    }
    float even = 0.0f;
    for (int k = 2; k < SimpsonIntervals; k += 2) {
        even += GetArcLengthIntegrand(points, startIdx, tStart + static_cast<float>(k) * h);
    }
    // The weights add up to 2 + 4 * 10 + 2 * 9 = 60. A constant speed of 3 over [0, 1] has h =
    // 0.05 and gives 0.05 / 3 * 180 = 3.
    return h / 3.0f *
           (GetArcLengthIntegrand(points, startIdx, tStart) + GetArcLengthIntegrand(points, startIdx, tEnd) +
            4.0f * odd + 2.0f * even);
}

void BezierMath::Split(std::span<const Vector3> points, std::span<Vector3> leftResultBuffer,
                       std::span<Vector3> rightResultBuffer) {
    ZELTO_ASSERT(points.size() >= 4 && leftResultBuffer.size() >= 4 && rightResultBuffer.size() >= 4,
                 "Split reads four points and writes four into each buffer");
    // levels[r] holds 4 - r points, each the midpoint of two neighbours of level r - 1.
    std::array<std::array<Vector3, 4>, 4> levels{};
    // Copying all four points first lets the output buffers overlap the input.
    for (std::size_t k = 0; k < 4; ++k) {
        levels[0][k] = points[k];
    }
    // For x values 0, 0, 4, 4 the levels become 0, 2, 4, then 1, 3, then 2.
    for (std::size_t r = 1; r < 4; ++r) {
        for (std::size_t k = 0; k + r < 4; ++k) {
            levels[r][k] = (levels[r - 1][k] + levels[r - 1][k + 1]) * 0.5f;
        }
    }
    // The left half takes the first entry of each level, the right half the last entry, from the
    // deepest level up. The example gives 0, 0, 1, 2 and 2, 3, 4, 4; both halves share the middle
    // point.
    for (std::size_t j = 0; j < 4; ++j) {
        leftResultBuffer[j] = levels[j][0];
        rightResultBuffer[j] = levels[3 - j][j];
    }
}

float BezierMath::GetTValueAtDistance(std::span<const Vector3> points, int startIdx, float distance,
                                      float totalLength, int nMaxIterations, float error) noexcept {
    // A curve of length 0 has every parameter at the same place.
    float t = totalLength > 0.0f ? distance / totalLength : 0.0f;
    for (int i = 0; i < nMaxIterations; ++i) {
        const float s = GetLengthSimpsons(points, startIdx, 0.0f, t);
        // The slope of the arc length is the speed, so the length error divided by the speed is
        // the Newton step in t.
        const float next = t - (s - distance) / GetArcLengthIntegrand(points, startIdx, t);
        // Zero speed at t (a handle on its anchor, at the curve's start): no step can be taken.
        if (!std::isfinite(next)) {
            return t;
        }
        // The tolerance is in units of t, not of length, and the estimate before the small step is
        // returned.
        if (Mathf::Abs(next - t) < error) {
            return t;
        }
        t = next;
    }
    // Reached when the iterations run out; the caller gets the latest estimate with no sign that
    // it has not settled.
    return t;
}

Vector3 BezierMath::GetPositionAtDistance(std::span<const Vector3> points, int startIdx, float distance,
                                          float totalLength, int maxIterations, float error) noexcept {
    return GetPoint(points, startIdx,
                    GetTValueAtDistance(points, startIdx, distance, totalLength, maxIterations, error));
}

}  // namespace ZeltoGame::Templates::Spline
