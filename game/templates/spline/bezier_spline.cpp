#include "game/templates/spline/bezier_spline.h"

#include "base/assert.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "game/templates/spline/bezier_math.h"
#include "lib/math/vec3_math.h"

#include <cstddef>

namespace ZeltoGame::Templates::Spline {

using Engine::Mathf;
using Engine::Vector3;

namespace {

/// Where the closest point `q` lies between two neighbouring samples, as a fraction from `s1` to `s2`:
/// |q - s1| / |q - s2|, clamped to [0, 1], the lookup the spline was tuned with. It is not the
/// fraction along the segment (that would divide by |s2 - s1|): past the segment's middle it gives
/// s2, so the result leans toward the later sample by at most half a sample spacing.
float SampleRatio(Vector3 q, const BezierSpline::Sample& s1, float distanceToS2) {
    return Mathf::Clamp01((q - s1.pos).Magnitude() / distanceToS2);
}

}  // namespace

int BezierSpline::CurveCount() const noexcept {
    // Signed, so that an empty spline counts 0 curves as (0 - 1) / 3 does.
    return (ControlPointCount() - 1) / 3;
}

Vector3 BezierSpline::GetControlPointLocal(int i) const {
    ZELTO_ASSERT(i >= 0 && i < ControlPointCount(), "no control point at that index");
    return points[static_cast<std::size_t>(i)];
}

void BezierSpline::AssertRunnable() const {
    ZELTO_ASSERT(CurveCount() >= 1 && lengths.size() == static_cast<std::size_t>(CurveCount()),
                 "a spline needs a curve and one stored length per curve (Reset, or a scene file)");
}

float BezierSpline::LengthOf(int curveIdx) const {
    return lengths[static_cast<std::size_t>(curveIdx)];
}

Vector3 BezierSpline::ToWorld(Vector3 local) const {
    return transform()->TransformPoint(local);
}

float BezierSpline::GetT(int curveIdx, float curveT) const {
    return (static_cast<float>(curveIdx) + curveT) / static_cast<float>(CurveCount());
}

int BezierSpline::GetIdx(float& t) const {
    if (t >= 1.0f) {
        t = 1.0f;
        return ControlPointCount() - 4;
    }
    t = Mathf::Clamp01(t) * static_cast<float>(CurveCount());
    const int c = Mathf::TruncateToInt(t);
    t -= static_cast<float>(c);
    return 3 * c;
}

Vector3 BezierSpline::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) noexcept {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * t * u * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

SplineWalker BezierSpline::GetStartWalker() const {
    AssertRunnable();
    return {0, 0.0f, ToWorld(points.front()), 0.0f};
}

SplineWalker BezierSpline::GetEndWalker() const {
    AssertRunnable();
    return {CurveCount() - 1, lengths.back(), ToWorld(points.back()), 1.0f};
}

SplineWalker BezierSpline::GetWalker(float t) const {
    AssertRunnable();
    t = Mathf::Clamp01(t);
    const float scaled = t * static_cast<float>(CurveCount());
    // t = 1 would name the curve past the last one: it is the end of the last curve.
    const int c = Mathf::Min(Mathf::TruncateToInt(scaled), CurveCount() - 1);
    return {c, BezierMath::GetLengthSimpsons(points, 3 * c, 0.0f, scaled - static_cast<float>(c)),
            GetPointWorld(t), t};
}

void BezierSpline::PlaceOnCurve(SplineWalker& walker, int c, float d) const {
    walker.currentCurveIdx = c;
    walker.currentDistance = d;
    const float u = BezierMath::GetTValueAtDistance(
        points, 3 * c, d, LengthOf(c), BezierMath::MaxIterationNumber, BezierMath::DefaultTargetError);
    walker.currentPos = ToWorld(BezierMath::GetPoint(points, 3 * c, u));
    // From the unclamped parameter, as the search gave it.
    walker.t = GetT(c, u);
}

void BezierSpline::Walk(SplineWalker& walker, float distance) const {
    AssertRunnable();
    float d = walker.currentDistance + distance;
    int c = walker.currentCurveIdx;
    while (c < CurveCount() && d >= LengthOf(c)) {
        d -= LengthOf(c);
        ++c;
    }
    if (c < CurveCount()) {
        PlaceOnCurve(walker, c, d);
    } else {
        walker = GetEndWalker();
    }
}

void BezierSpline::WalkBack(SplineWalker& walker, float distance) const {
    AssertRunnable();
    float d = walker.currentDistance - distance;
    int c = walker.currentCurveIdx;
    if (c < 0) {
        walker = GetStartWalker();
        return;
    }
    while (d < 0.0f) {
        --c;
        if (c < 0) {
            walker = GetStartWalker();
            return;
        }
        d += LengthOf(c);
    }
    PlaceOnCurve(walker, c, d);
}

float BezierSpline::ForwardDistance(const SplineWalker& nearWalker, const SplineWalker& farWalker) const {
    float sum = 0.0f;
    for (int k = nearWalker.currentCurveIdx; k < farWalker.currentCurveIdx; ++k) {
        sum += LengthOf(k);
    }
    return sum - nearWalker.currentDistance + farWalker.currentDistance;
}

float BezierSpline::GetSignedDistance(const SplineWalker& wFrom, const SplineWalker& wTo) const {
    return wFrom.t <= wTo.t ? ForwardDistance(wFrom, wTo) : -ForwardDistance(wTo, wFrom);
}

float BezierSpline::Distance(const SplineWalker& w1, const SplineWalker& w2) const {
    // The near walker is the one with the smaller t, the first on a tie.
    return w1.t <= w2.t ? ForwardDistance(w1, w2) : ForwardDistance(w2, w1);
}

Vector3 BezierSpline::GetPointWorld(float t) const {
    const int idx = GetIdx(t);
    return ToWorld(BezierMath::GetPoint(points, idx, t));
}

Vector3 BezierSpline::GetPointAtDistance(float distance) const {
    AssertRunnable();
    if (distance >= totalLength) {
        return ToWorld(points.back());
    }
    if (distance <= Mathf::Epsilon) {
        return ToWorld(points.front());
    }
    // Stops on the last curve: `totalLength` is a running float sum, so a distance just below it can
    // outlast the subtractions of every length by a rounding step.
    const int last = CurveCount() - 1;
    int c = 0;
    while (c < last && distance >= LengthOf(c)) {
        distance -= LengthOf(c);
        ++c;
    }
    return ToWorld(BezierMath::GetPositionAtDistance(points, 3 * c, distance, LengthOf(c),
                                                     BezierMath::MaxIterationNumber,
                                                     BezierMath::DefaultTargetError));
}

Vector3 BezierSpline::GetVelocity(float t) const {
    const auto idx = static_cast<std::size_t>(GetIdx(t));
    return transform()->TransformVector(
        GetFirstDerivative(points[idx], points[idx + 1], points[idx + 2], points[idx + 3], t));
}

Vector3 BezierSpline::GetDirection(float t) const {
    return GetVelocity(t).Normalized();
}

SplineWalker BezierSpline::GetClosestPoint(Vector3 pos) const {
    if (samplePoints.size() < 2) {
        return GetWalker(samplePoints.empty() ? 0.0f : samplePoints.front().t);
    }
    std::size_t best = 0;
    Vector3 q;
    float bestSqrDistance = Mathf::Infinity;
    for (std::size_t i = 0; i + 1 < samplePoints.size(); ++i) {
        const Vector3 c = ZeltoLib::Math::Vec3Math::GetClosestPointOnLineSegment(pos, samplePoints[i].pos,
                                                                                 samplePoints[i + 1].pos);
        const float sqrDistance = (c - pos).SqrMagnitude();
        if (sqrDistance < bestSqrDistance) {
            bestSqrDistance = sqrDistance;
            best = i;
            q = c;
        }
    }
    const Sample& s1 = samplePoints[best];
    const Sample& s2 = samplePoints[best + 1];
    const float distanceToS2 = (q - s2.pos).Magnitude();
    const float t = distanceToS2 > 0.0f ? s1.t + (s2.t - s1.t) * SampleRatio(q, s1, distanceToS2) : s2.t;
    return GetWalker(t);
}

void BezierSpline::Awake() {
    samplePoints.clear();
    const int n = Mathf::CeilToInt(totalLength / SamplePointGapLength);
    if (n <= 0) {
        return;
    }
    samplePoints.resize(static_cast<std::size_t>(n));
    const float step = totalLength / static_cast<float>(n);
    SplineWalker w = GetStartWalker();
    for (Sample& sample : samplePoints) {
        sample = {w.t, w.currentPos};
        Walk(w, step);
    }
}

}  // namespace ZeltoGame::Templates::Spline
