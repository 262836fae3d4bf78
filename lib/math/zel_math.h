#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <array>
#include <span>
#include <vector>

namespace ZeltoLib {

/// 2D geometry in 32-bit floats: y points up, so counter-clockwise is the positive turn; angles are
/// in degrees. cross(a, b) below is a.x * b.y - a.y * b.x. Nothing is validated; what each function
/// takes is said with it.
class ZelMath {
  public:
    ZelMath() = delete;

    // Polygons and triangles.

    /// Even-odd crossing test; false for an empty polygon.
    static bool IsInsidePolygon(std::span<const Engine::Vector2> polygon, Engine::Vector2 point) noexcept;
    /// Inside or on an edge, for either winding.
    static bool DoesTriangleContains(Engine::Vector2 triangleA, Engine::Vector2 triangleB,
                                     Engine::Vector2 triangleC, Engine::Vector2 point) noexcept;
    /// Inside or on an edge of a counter-clockwise triangle; false for every point of a clockwise one.
    static bool InsideTriangle(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c,
                               Engine::Vector2 p) noexcept;
    /// The barycentric weights (v, w, u) of p: v for B, w for C, u = 1 - v - w for A. (-1, -1, -1) when
    /// the x-over-y slopes of AB and CB show the triangle degenerate in the XY plane.
    static Engine::Vector3 Barycentric(Engine::Vector3 p, Engine::Vector3 triangleA,
                                       Engine::Vector3 triangleB, Engine::Vector3 triangleC) noexcept;

    // Lines and segments.

    /// Whether segment l1_p1-l1_p2 crosses segment l2_p1-l2_p2. With `shouldIncludeEndPoints`,
    /// touching at an end counts; without, both crossing parameters must lie strictly between 0.00001
    /// and 0.99999. Parallel segments never cross.
    static bool AreLinesIntersecting(Engine::Vector2 l1P1, Engine::Vector2 l1P2, Engine::Vector2 l2P1,
                                     Engine::Vector2 l2P2, bool shouldIncludeEndPoints) noexcept;
    /// The meeting point of line p1-p2 with line p3-p4 (`lineIntersects`), whether it lies on both
    /// segments (`segmentIntersects`), and the nearest points of the two segments to it. Lines with no
    /// single meeting point (parallel or collinear) give both flags false and NaN points.
    static void FindLineIntersection(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3,
                                     Engine::Vector2 p4, bool& lineIntersects, bool& segmentIntersects,
                                     Engine::Vector2& intersection, Engine::Vector2& closeP1,
                                     Engine::Vector2& closeP2) noexcept;
    /// The full form's segmentIntersects, with its intersection.
    static bool FindLineSegmentIntersection(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3,
                                            Engine::Vector2 p4, Engine::Vector2& intersection) noexcept;
    /// The full form's lineIntersects, with its intersection.
    static bool FindLineIntersection(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3,
                                     Engine::Vector2 p4, Engine::Vector2& intersection) noexcept;
    /// The doubled triangle area of the three points is below 0.0001.
    static bool AreColinear(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3) noexcept;
    /// The unit normal of the line that points away from `sideP` (a point on the line counts as the
    /// side that gives the counter-clockwise normal).
    static Engine::Vector2 GetNormal(Engine::Vector2 lineP1, Engine::Vector2 lineP2,
                                     Engine::Vector2 sideP) noexcept;
    /// `normal` turned to the side of `surfaceNormal`.
    static Engine::Vector2 FixNormal(Engine::Vector2 normal, Engine::Vector2 surfaceNormal) noexcept;
    /// The unsigned angle at lineStart between the line and the point.
    static float AngleBetweenLineAndPoint(Engine::Vector2 lineStart, Engine::Vector2 lineEnd,
                                          Engine::Vector2 point) noexcept;
    /// `vec` projected on the line along `projectOnNormalized` (which need not have length 1).
    static Engine::Vector3 Project(Engine::Vector3 vec, Engine::Vector3 projectOnNormalized) noexcept;
    static Engine::Vector2 Project(Engine::Vector2 vec, Engine::Vector2 projectOnNormalized) noexcept;

    // Angles, signs, indices and scalars.

    /// The clockwise angle from `from` to `to`, in [0, 360).
    static float ClockwiseAngle(Engine::Vector2 from, Engine::Vector2 to) noexcept;
    /// The same for a turn about `axis`.
    static float ClockwiseAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis) noexcept;
    /// Both below 0, both above 0, or both exactly 0.
    static bool AreSignsSame(float a, float b) noexcept;
    /// idx wrapped into [0, arrayLength); arrayLength must be above 0.
    static int RepeatIndex(int idx, int arrayLength) noexcept;
    /// Steps forward from `from` to `to` around an array of `arrayLength`.
    static int IdxClockwiseDistance(int from, int to, int arrayLength) noexcept;
    /// A linear ramp: 0 below min, 1 above max, (value - min) / (max - min) between.
    static float SmoothStep(float value, float min, float max) noexcept;

    // Paths and curves.

    /// The summed distances between consecutive points, with `loop` also from the last back to the
    /// first (which then needs at least one point).
    static float GetLineLength(std::span<const Engine::Vector2> points, bool loop) noexcept;
    /// Walks a cursor (segment start index, distance along that segment) forward by `movement` along
    /// the closed polygon. A distance landing exactly on a point stays on the segment before it. On a
    /// polygon of length 0 the cursor cannot move and stays; whole laps of a movement longer than the
    /// polygon are skipped.
    static void NextPoint(std::span<const Engine::Vector2> points, int& currentIdx, float& currentDis,
                          float movement) noexcept;
    /// Appends points `distanceBetweenPoints` apart along the path (which needs at least two points and a
    /// step above 0), from its first point, and its last point unless the last sample lies on it. The
    /// sampling walks the path once: it ends where it reaches the last point, also when a step jumps
    /// over the closing segment.
    static void SamplePath(std::span<const Engine::Vector2> points, std::vector<Engine::Vector2>& result,
                           float distanceBetweenPoints);
    /// The polyline with each corner replaced by a circular arc of `radius`, points every
    /// `smoothingStepAngle` degrees (above 0); corners too short for the radius shrink it, for that
    /// corner and every later one of the call. Consecutive duplicate points are dropped. An open line
    /// keeps its ends; a closed one (at least three points) rounds every corner.
    static std::vector<Engine::Vector2> SmoothLine(std::span<const Engine::Vector2> points, float radius,
                                                   float smoothingStepAngle, bool loop);
    /// The Hermite point between p1 (t = 0) and p2 (t = 1).
    static Engine::Vector2 HermiteInterpolate(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2,
                                              Engine::Vector2 p3, float t, float tension,
                                              float bias) noexcept;
    /// Whether the closed polygon winds clockwise: the shoelace sum of (x(i+1) - x(i)) * (y(i) + y(i+1))
    /// over every edge, the last point joined to the first, is above 0.
    static bool IsPathClockwise(std::span<const Engine::Vector2> points) noexcept;

    // Shapes.

    /// nPoints points on the circle, from the top counter-clockwise; none for 0.
    static std::vector<Engine::Vector2> ShapeCircle(Engine::Vector2 center, float radius, int nPoints);
    /// The same circle in the plane z = center.z.
    static std::vector<Engine::Vector3> ShapeCircle(Engine::Vector3 center, float radius, int nPoints);
    /// Top left, top right, bottom right, bottom left.
    static std::array<Engine::Vector2, 4> ShapeRect(Engine::Vector2 center, Engine::Vector2 size) noexcept;
};

}  // namespace ZeltoLib
