/*
 * Implements 2D geometry on points, segments, polygons and paths, plus some angle, index and 3D
 * helpers. The functions keep no state; what a caller must carry on, such as a path cursor,
 * travels through reference parameters. The file-local helpers hold the shared work: the signed
 * angles feed the clockwise ones, one intersection routine serves the short forms, and one closed
 * walk drives both the cursor step and the path sampling. Smoothing runs a corner routine over the
 * line and filters its output through a callback that drops repeated points.
 */
#include "lib/math/zel_math.h"

#include "base/assert.h"
#include "engine/math/mathf.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace ZeltoLib {
namespace {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

constexpr float AngleGuard = 1e-15f;
// These bounds keep segments that merely share an end from counting as crossing when rounding
// moves the parameter slightly off 0 or 1.
constexpr float CrossingLow = 0.00001f;
constexpr float CrossingHigh = 0.99999f;
constexpr float ColinearTolerance = 0.0001f;
// Compared with the difference of two x-over-y slopes, so it is a ratio and does not depend on the
// triangle's size.
constexpr float DegenerateSlopeGap = 0.001f;

float Cross(Vector2 a, Vector2 b) noexcept {
    return a.x * b.y - a.y * b.x;
}

/// The unsigned angle between two vectors in degrees; 0 when either is (nearly) zero.
float UnsignedAngle(Vector3 a, Vector3 b) noexcept {
    const float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denominator < AngleGuard) {
        return 0.0f;
    }
    // Rounding can push the quotient for parallel vectors just past 1 or -1, where acos would
    // return NaN.
    const float cosine = Mathf::Clamp(Vector3::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

/// The unsigned angle about `axis`, positive when dot(axis, cross(a, b)) >= 0.
float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) noexcept {
    return UnsignedAngle(a, b) * Mathf::Sign(Vector3::Dot(axis, Vector3::Cross(a, b)));
}

/// The signed 2D angle from a to b: positive counter-clockwise (cross(a, b) >= 0).
float SignedAngle(Vector2 a, Vector2 b) noexcept {
    return SignedAngle(Vector3(a), Vector3(b), Vector3::forward);
}

// Turns a signed angle, positive counter-clockwise, into a clockwise one: 90 becomes 270, -90
// becomes 90 and 0 stays 0.
float ClockwiseFromSigned(float angle) noexcept {
    return angle > 0.0f ? 360.0f - angle : -angle;
}

/// `v` turned counter-clockwise by `degrees`.
Vector2 Rotate(Vector2 v, float degrees) noexcept {
    const float radians = degrees * Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A NaN parameter fails the comparisons in either mode and so counts as no crossing.
bool InCrossingRange(float u, bool includeEnds) noexcept {
    if (includeEnds) {
        return u >= 0.0f && u <= 1.0f;
    }
    return u > CrossingLow && u < CrossingHigh;
}

/// The flags of the full FindLineIntersection, for its short forms.
struct IntersectionFlags {
    bool lineIntersects = false;
    bool segmentIntersects = false;
};

// Runs the full form and drops the two clamped points, so both short forms share its handling of
// parallel lines, NaN intersection included.
IntersectionFlags FullIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4,
                                   Vector2& intersection) noexcept {
    IntersectionFlags flags;
    Vector2 closeP1;
    Vector2 closeP2;
    ZelMath::FindLineIntersection(p1, p2, p3, p4, flags.lineIntersects, flags.segmentIntersects, intersection,
                                  closeP1, closeP2);
    return flags;
}

// Moved means the walk ended before passing the last point, ReachedLast that it passed that point
// or skipped a whole lap, and Stuck that the polygon has no length and the cursor was left
// untouched.
enum class Walk : std::uint8_t { Moved, ReachedLast, Stuck };

/// The cursor walk of NextPoint; says whether the cursor reached the last point on the way, so that a
/// sampling knows it has gone round once.
Walk WalkClosed(std::span<const Vector2> points, int& currentIdx, float& currentDis,
                float movement) noexcept {
    const float perimeter = ZelMath::GetLineLength(points, true);
    // Written as a negation so that a NaN length also stops here, before it can enter the walk.
    if (!(perimeter > 0.0f)) {
        return Walk::Stuck;
    }
    const auto count = static_cast<int>(points.size());
    bool reachedLast = false;
    // Counting from the start of the current segment lets the loop subtract whole segment lengths.
    // On a unit square, cursor (0, 0.5) moved by 1 gives b = 1.5; one side is taken off and the
    // cursor becomes (1, 0.5).
    float b = currentDis + movement;
    if (b > perimeter) {
        // Whole laps change nothing but the time a walk takes, and a large movement would absorb
        // every segment length and never end.
        b = std::fmod(b, perimeter);
        reachedLast = true;
    }
    int a = currentIdx;
    while (true) {
        const int next = a + 1 == count ? 0 : a + 1;
        const float length =
            Vector2::Distance(points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(next)]);
        // Equality stops the walk, which leaves a cursor that lands exactly on a point at the end
        // of the segment before it.
        if (!(b > length)) {
            break;
        }
        currentIdx = next;
        b -= length;
        a = next;
        // Passing the last point is noted even if the same step goes on over the closing segment
        // and back to index 0.
        reachedLast = reachedLast || a == count - 1;
    }
    currentDis = b;
    return reachedLast ? Walk::ReachedLast : Walk::Moved;
}

/// Rounds the corner P between A and B; `radius` shrinks for this and later corners when the legs
/// are too short for it.
template <class Emit>
void RoundCorner(Vector2 a, Vector2 p, Vector2 b, float& radius, float smoothingStepAngle, Emit&& emit) {
    const Vector2 e1 = p - a;
    const Vector2 e2 = p - b;
    // Half the angle between the two legs, perhaps off by half a turn or negative. The tangent
    // repeats every half turn and its absolute value drops the sign, so neither matters.
    const float theta = (std::atan2(e1.x, e1.y) - std::atan2(e2.x, e2.y)) / 2.0f;
    const float tangent = std::abs(std::tan(theta));
    // Distance from P to where the arc touches each leg. For a right-angled corner and radius 1
    // the tangent is 1, so l = 1 and the centre lies sqrt(2) from P.
    float l = radius / tangent;
    // Each corner may use at most half of its shorter leg, so the arcs at the two ends of a shared
    // leg cannot overlap. A right angle with a shorter leg of 1 gets l = 0.5 and radius 0.5.
    const float half = Mathf::Min(e1.Magnitude(), e2.Magnitude()) / 2.0f;
    if (l > half) {
        l = half;
        radius = half * tangent;
    }
    const float dist = std::sqrt(radius * radius + l * l);
    const Vector2 t1 = p - e1 * (l / e1.Magnitude());
    const Vector2 t2 = p - e2 * (l / e2.Magnitude());
    // The sum of two equally long vectors along the legs points along the bisector, on which the
    // centre lies at distance dist from P.
    const Vector2 d = (p - t1) + (p - t2);
    const Vector2 center = p - d * (dist / d.Magnitude());
    const float phi = SignedAngle(t1 - center, t2 - center);
    // A straight corner gives NaN here; the truncation takes it as 0, so P stays as it is.
    const int count = Mathf::TruncateToInt(std::abs(phi) / smoothingStepAngle);
    // An arc with room for fewer than two steps is not drawn; the sharp corner P is emitted
    // instead.
    if (count < 2) {
        emit(p);
        return;
    }
    const Vector2 start = (t1 - center).Normalized();
    const float turn = Mathf::Sign(phi) * std::abs(phi);
    for (int i = 0; i <= count; ++i) {
        emit(center + radius * Rotate(start, turn * static_cast<float>(i) / static_cast<float>(count)));
    }
}

}  // namespace

bool ZelMath::IsInsidePolygon(std::span<const Vector2> polygon, Vector2 point) noexcept {
    bool inside = false;
    const std::size_t n = polygon.size();
    // The index j trails i by one, starting at the last point to cover the closing edge. For an
    // empty polygon n - 1 wraps around, but the loop body does not run.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 pi = polygon[i];
        const Vector2 pj = polygon[j];
        // One strict comparison for both ends counts a vertex shared by two edges consistently and
        // skips horizontal edges, so the division below has a nonzero divisor. Each edge crossed
        // to the right of the point flips the result.
        if ((point.y < pj.y) != (point.y < pi.y) &&
            point.x < (pj.x - pi.x) * (point.y - pi.y) / (pj.y - pi.y) + pi.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool ZelMath::DoesTriangleContains(Vector2 triangleA, Vector2 triangleB, Vector2 triangleC,
                                   Vector2 point) noexcept {
    // Each cross product tells on which side of an edge the point lies; equal signs all round mean
    // inside, and 0 means on that edge's line.
    const float c1 = Cross(triangleB - triangleA, point - triangleA);
    const float c2 = Cross(triangleC - triangleB, point - triangleB);
    const float c3 = Cross(triangleA - triangleC, point - triangleC);
    return (c1 <= 0.0f && c2 <= 0.0f && c3 <= 0.0f) || (c1 >= 0.0f && c2 >= 0.0f && c3 >= 0.0f);
}

bool ZelMath::InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) noexcept {
    return Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f && Cross(b - a, p - a) >= 0.0f;
}

Vector3 ZelMath::Barycentric(Vector3 p, Vector3 triangleA, Vector3 triangleB, Vector3 triangleC) noexcept {
    const float a = (triangleA.x - triangleB.x) / (triangleA.y - triangleB.y);
    const float e = (triangleC.x - triangleB.x) / (triangleC.y - triangleB.y);
    // Corners B and A, or B and C, that agree in x and y give 0 / 0, caught as NaN. A single
    // horizontal edge has an infinite slope and passes.
    if (std::isnan(a) || std::isnan(e) || std::abs(a - e) <= DegenerateSlopeGap) {
        return {-1.0f, -1.0f, -1.0f};
    }
    const Vector3 e0 = triangleB - triangleA;
    const Vector3 e1 = triangleC - triangleA;
    const Vector3 e2 = p - triangleA;
    const float d00 = Vector3::Dot(e0, e0);
    const float d01 = Vector3::Dot(e0, e1);
    const float d11 = Vector3::Dot(e1, e1);
    const float d20 = Vector3::Dot(e2, e0);
    const float d21 = Vector3::Dot(e2, e1);
    // Equals the squared length of cross(e0, e1). The weights v and w solve e2 = v * e0 + w * e1
    // by Cramer's rule, with z taking part although the test above looks at x and y alone.
    const float den = d00 * d11 - d01 * d01;
    const float v = (d11 * d20 - d01 * d21) / den;
    const float w = (d00 * d21 - d01 * d20) / den;
    return {v, w, 1.0f - v - w};
}

bool ZelMath::AreLinesIntersecting(Vector2 l1P1, Vector2 l1P2, Vector2 l2P1, Vector2 l2P2,
                                   bool shouldIncludeEndPoints) noexcept {
    const float d = Cross(l1P2 - l1P1, l2P2 - l2P1);
    if (d == 0.0f) {
        return false;
    }
    // Positions of the crossing along each segment, 0 at its first point and 1 at its second. For
    // (0, 0)-(2, 0) and (1, -1)-(1, 1), d = 4 and both are 2 / 4 = 0.5.
    const float ua = ((l1P1.y - l2P1.y) * (l2P2.x - l2P1.x) - (l1P1.x - l2P1.x) * (l2P2.y - l2P1.y)) / d;
    const float ub = ((l1P2.x - l1P1.x) * (l1P1.y - l2P1.y) - (l1P2.y - l1P1.y) * (l1P1.x - l2P1.x)) / d;
    return InCrossingRange(ua, shouldIncludeEndPoints) && InCrossingRange(ub, shouldIncludeEndPoints);
}

void ZelMath::FindLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, bool& lineIntersects,
                                   bool& segmentIntersects, Vector2& intersection, Vector2& closeP1,
                                   Vector2& closeP2) noexcept {
    const Vector2 d12 = p2 - p1;
    const Vector2 d34 = p4 - p3;
    // This is the negated cross product of the two directions; the numerator of t2 is built with
    // the opposite sign, hence its division by -den.
    const float den = d12.y * d34.x - d12.x * d34.y;
    const float t1 = ((p3.y - p1.y) * d34.x + (p1.x - p3.x) * d34.y) / den;
    // Parallel lines make t1 infinite, collinear ones NaN: neither has a single meeting point.
    if (!std::isfinite(t1)) {
        constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
        lineIntersects = false;
        segmentIntersects = false;
        intersection = {NaN, NaN};
        closeP1 = {NaN, NaN};
        closeP2 = {NaN, NaN};
        return;
    }
    lineIntersects = true;
    intersection = p1 + d12 * t1;
    const float t2 = (d12.x * (p1.y - p3.y) + d12.y * (p3.x - p1.x)) / -den;
    segmentIntersects = t1 >= 0.0f && t1 <= 1.0f && t2 >= 0.0f && t2 <= 1.0f;
    // Clamping keeps each point on its own segment. For (0, 0)-(2, 0) and (3, 1)-(3, 2) the lines
    // meet at (3, 0) with t1 = 1.5 and t2 = -1, which gives (2, 0) and (3, 1).
    closeP1 = p1 + d12 * Mathf::Clamp01(t1);
    closeP2 = p3 + d34 * Mathf::Clamp01(t2);
}

bool ZelMath::FindLineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4,
                                          Vector2& intersection) noexcept {
    return FullIntersection(p1, p2, p3, p4, intersection).segmentIntersects;
}

bool ZelMath::FindLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4,
                                   Vector2& intersection) noexcept {
    return FullIntersection(p1, p2, p3, p4, intersection).lineIntersects;
}

bool ZelMath::AreColinear(Vector2 p1, Vector2 p2, Vector2 p3) noexcept {
    const float area = (p3.y - p1.y) * p2.x + (p2.y - p3.y) * p1.x + (p1.y - p2.y) * p3.x;
    // The tolerance applies to an area, not an angle, so the result depends on the scale of the
    // points as well as on their shape.
    return std::abs(area) < ColinearTolerance;
}

Vector2 ZelMath::GetNormal(Vector2 lineP1, Vector2 lineP2, Vector2 sideP) noexcept {
    const Vector2 dir = lineP2 - lineP1;
    // A cross product of 0 or more puts sideP to the right of the direction or on the line, so the
    // normal turns left: for direction (1, 0) and sideP (0, -1) below it, the result is (0, 1).
    const float side = Cross(sideP - lineP1, dir) >= 0.0f ? 1.0f : -1.0f;
    return Rotate(dir, side * 90.0f).Normalized();
}

Vector2 ZelMath::FixNormal(Vector2 normal, Vector2 surfaceNormal) noexcept {
    // A normal perpendicular to surfaceNormal has dot product 0 and is returned unchanged.
    return Vector2::Dot(normal, surfaceNormal) < 0.0f ? -normal : normal;
}

float ZelMath::AngleBetweenLineAndPoint(Vector2 lineStart, Vector2 lineEnd, Vector2 point) noexcept {
    return UnsignedAngle(Vector3(lineEnd - lineStart), Vector3(point - lineStart));
}

Vector3 ZelMath::Project(Vector3 vec, Vector3 projectOnNormalized) noexcept {
    return projectOnNormalized * Vector3::Dot(vec, projectOnNormalized) /
           Vector3::Dot(projectOnNormalized, projectOnNormalized);
}

Vector2 ZelMath::Project(Vector2 vec, Vector2 projectOnNormalized) noexcept {
    return projectOnNormalized * Vector2::Dot(vec, projectOnNormalized) /
           Vector2::Dot(projectOnNormalized, projectOnNormalized);
}

float ZelMath::ClockwiseAngle(Vector2 from, Vector2 to) noexcept {
    return ClockwiseFromSigned(SignedAngle(from, to));
}

float ZelMath::ClockwiseAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept {
    return ClockwiseFromSigned(SignedAngle(from, to, axis));
}

bool ZelMath::AreSignsSame(float a, float b) noexcept {
    // Zero matches only zero, of either sign; a NaN on either side gives false.
    return (a < 0.0f && b < 0.0f) || (a > 0.0f && b > 0.0f) || (a == 0.0f && b == 0.0f);
}

int ZelMath::RepeatIndex(int idx, int arrayLength) noexcept {
    // The remainder takes the sign of idx, so negative ones need one shift: with length 5, -1
    // becomes 4, while -5 gives 0 and stays.
    const int remainder = idx % arrayLength;
    return remainder < 0 ? remainder + arrayLength : remainder;
}

int ZelMath::IdxClockwiseDistance(int from, int to, int arrayLength) noexcept {
    const int distance = to - from;
    // One correction is enough only while both indices lie within the array: from 4 to 1 with
    // length 5 gives -3 + 5 = 2.
    return distance < 0 ? distance + arrayLength : distance;
}

float ZelMath::SmoothStep(float value, float min, float max) noexcept {
    if (value < min) {
        return 0.0f;
    }
    if (value > max) {
        return 1.0f;
    }
    return (value - min) / (max - min);
}

float ZelMath::GetLineLength(std::span<const Vector2> points, bool loop) noexcept {
    float length = 0.0f;
    // Adding 1 to i instead of subtracting 1 from the unsigned size keeps an empty span from
    // wrapping around.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        length += Vector2::Distance(points[i], points[i + 1]);
    }
    if (loop) {
        ZELTO_ASSERT(!points.empty(), "the length of a closed line needs at least one point");
        length += Vector2::Distance(points.back(), points.front());
    }
    return length;
}

void ZelMath::NextPoint(std::span<const Vector2> points, int& currentIdx, float& currentDis,
                        float movement) noexcept {
    (void)WalkClosed(points, currentIdx, currentDis, movement);
}

void ZelMath::SamplePath(std::span<const Vector2> points, std::vector<Vector2>& result,
                         float distanceBetweenPoints) {
    ZELTO_ASSERT(points.size() >= 2, "sampling a path needs at least two points");
    ZELTO_ASSERT(distanceBetweenPoints > 0.0f, "sampling a path needs a step above 0");
    // Pushed before the walk, so result.back() below is a point of this path even if the caller
    // passed an empty vector.
    result.push_back(points[0]);
    int idx = 0;
    float dis = 0.0f;
    // Each step that stays short of the last point adds a sample.
    while (WalkClosed(points, idx, dis, distanceBetweenPoints) == Walk::Moved) {
        const Vector2 from = points[static_cast<std::size_t>(idx)];
        // The index plus one stays in range: Moved means the last point was not passed, so idx is
        // at most size - 2.
        const Vector2 to = points[static_cast<std::size_t>(idx) + 1];
        result.push_back(from + (to - from).Normalized() * dis);
    }
    // With points (0, 0) and (3, 0) and a step of 2, the samples are 0 and 2 and this adds 3. A
    // step of 3 has already sampled the end, so nothing is added.
    if (Vector2::Distance(result.back(), points.back()) > Mathf::Epsilon) {
        result.push_back(points.back());
    }
}

std::vector<Vector2> ZelMath::SmoothLine(std::span<const Vector2> points, float radius,
                                         float smoothingStepAngle, bool loop) {
    ZELTO_ASSERT(!points.empty() && (!loop || points.size() >= 3), "a line to smooth needs its points");
    ZELTO_ASSERT(smoothingStepAngle > 0.0f, "smoothing needs a step angle above 0");
    std::vector<Vector2> smoothed;
    const auto emit = [&smoothed](Vector2 point) {
        // Compares neighbours in the output only, so the last and first points of a closed line
        // are not checked against each other.
        if (smoothed.empty() || !(Vector2::Distance(smoothed.back(), point) < Mathf::Epsilon)) {
            smoothed.push_back(point);
        }
    };
    const std::size_t n = points.size();
    if (loop) {
        for (std::size_t i = 0; i < n; ++i) {
            // Radius is this function's own copy, passed by reference: a corner that shrinks it
            // affects the later ones but not the caller. Adding n before the modulo keeps i = 0
            // from going below zero.
            RoundCorner(points[(i + n - 1) % n], points[i], points[(i + 1) % n], radius, smoothingStepAngle,
                        emit);
        }
        return smoothed;
    }
    emit(points[0]);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        RoundCorner(points[i - 1], points[i], points[i + 1], radius, smoothingStepAngle, emit);
    }
    emit(points[n - 1]);
    return smoothed;
}

Vector2 ZelMath::HermiteInterpolate(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t, float tension,
                                    float bias) noexcept {
    const float k = 1.0f - tension;
    // The tangents at p1 and p2 blend the steps before and after each point. Tension 1 makes both
    // zero, bias 1 keeps just the step before and bias -1 just the one after; with both at 0, m0
    // is (p2 - p0) / 2.
    const Vector2 m0 = (p1 - p0) * (1.0f + bias) * k / 2.0f + (p2 - p1) * (1.0f - bias) * k / 2.0f;
    const Vector2 m1 = (p2 - p1) * (1.0f + bias) * k / 2.0f + (p3 - p2) * (1.0f - bias) * k / 2.0f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * p1 + (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1 +
           (3.0f * t2 - 2.0f * t3) * p2;
}

bool ZelMath::IsPathClockwise(std::span<const Vector2> points) noexcept {
    float sum = 0.0f;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % n];
        // Adds twice the signed area under each edge. The square (0, 0), (0, 1), (1, 1), (1, 0)
        // sums to 2 and is clockwise; a path without area gives 0 and counts as not clockwise.
        sum += (b.x - a.x) * (a.y + b.y);
    }
    return sum > 0.0f;
}

std::vector<Vector2> ZelMath::ShapeCircle(Vector2 center, float radius, int nPoints) {
    std::vector<Vector2> circle;
    // A negative count would become a huge size after the cast, so it is raised to 0 first.
    circle.reserve(static_cast<std::size_t>(Mathf::Max(nPoints, 0)));
    for (int i = 0; i < nPoints; ++i) {
        circle.push_back(
            center + Rotate({0.0f, radius}, static_cast<float>(i) * 360.0f / static_cast<float>(nPoints)));
    }
    return circle;
}

std::vector<Vector3> ZelMath::ShapeCircle(Vector3 center, float radius, int nPoints) {
    std::vector<Vector3> circle;
    for (const Vector2 point : ShapeCircle(Vector2(center), radius, nPoints)) {
        circle.emplace_back(point, center.z);
    }
    return circle;
}

std::array<Vector2, 4> ZelMath::ShapeRect(Vector2 center, Vector2 size) noexcept {
    const Vector2 h = size / 2.0f;
    // With a positive size this order runs clockwise, the reverse of the order ShapeCircle
    // produces.
    return {{{center.x - h.x, center.y + h.y},
             {center.x + h.x, center.y + h.y},
             {center.x + h.x, center.y - h.y},
             {center.x - h.x, center.y - h.y}}};
}

}  // namespace ZeltoLib
