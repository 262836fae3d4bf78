/*
 * Checks ZelMath, the 2D and 3D helpers for indices, angles, polygons, lines and paths, against
 * values worked out by hand. Two ExpectNear overloads carry most point comparisons, the list
 * version calling the single one for its elements. y points up throughout, which decides what
 * clockwise means in the winding, angle and triangle tests. Degenerate input such as empty
 * polygons, parallel lines and paths of length zero is checked beside the ordinary cases, because
 * its results are fixed values that callers can test for.
 */
#include "lib/math/zel_math.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ZeltoLib {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The default tolerance suits expected values written to three or four decimals. Tests with exact
// answers pass a tighter one.
void ExpectNear(Vector2 got, Vector2 expected, double tolerance = 1e-3) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << "got " << ::testing::PrintToString(got);
    EXPECT_NEAR(got.y, expected.y, tolerance) << "got " << ::testing::PrintToString(got);
}

void ExpectNear(const std::vector<Vector2>& got, const std::vector<Vector2>& expected) {
    // ASSERT leaves this helper when the sizes differ, so the loop cannot read past the shorter
    // list. The calling test still goes on.
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectNear(got[i], expected[i]);
    }
}

// Up the left side, right along the top and down the right side: clockwise with y up. The closing
// edge back to (0, 0) is implied.
const std::vector<Vector2> ClockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

TEST(ZelMath, IndicesScalarsAndSigns) {
    // The % of C++ would give -1 here. The index has to wrap into 0 to 4, and -5 must give 0, not
    // 5.
    EXPECT_EQ(ZelMath::RepeatIndex(-1, 5), 4);
    EXPECT_EQ(ZelMath::RepeatIndex(7, 5), 2);
    EXPECT_EQ(ZelMath::RepeatIndex(-5, 5), 0);
    // Counts the steps forward round a ring of 5: from 4 over 0 to 1 is 2 steps, from 1 to 4 is 3.
    // The order of the two indices matters.
    EXPECT_EQ(ZelMath::IdxClockwiseDistance(4, 1, 5), 2);
    EXPECT_EQ(ZelMath::IdxClockwiseDistance(1, 4, 5), 3);
    // The value comes first, then the range. Halfway gives 3 * 0.25 - 2 * 0.125 = 0.5, and values
    // outside the range clamp to 0 or 1.
    EXPECT_EQ(ZelMath::SmoothStep(5, 0, 10), 0.5f);
    EXPECT_EQ(ZelMath::SmoothStep(-1, 0, 10), 0.0f);
    EXPECT_EQ(ZelMath::SmoothStep(11, 0, 10), 1.0f);
    // Zero counts as a sign of its own: equal to another zero, different from a positive number.
    EXPECT_TRUE(ZelMath::AreSignsSame(0, 0));
    EXPECT_FALSE(ZelMath::AreSignsSame(0, 1));
    EXPECT_TRUE(ZelMath::AreSignsSame(-2, -0.5f));
    EXPECT_FALSE(ZelMath::AreSignsSame(-2, 3));
}

TEST(ZelMath, ClockwiseAngles) {
    // The short way from +x to +y is 90 degrees counterclockwise, so clockwise it is 360 - 90 =
    // 270. Swapping the arguments gives 90.
    EXPECT_NEAR(ZelMath::ClockwiseAngle(Vector2(1, 0), Vector2(0, 1)), 270.0, 1e-4);
    EXPECT_NEAR(ZelMath::ClockwiseAngle(Vector2(0, 1), Vector2(1, 0)), 90.0, 1e-4);
    // Equal directions give exactly 0, not 360, and the lengths play no part.
    EXPECT_EQ(ZelMath::ClockwiseAngle(Vector2(1, 0), Vector2(2, 0)), 0.0f);
    // cross(x, z) is -y: the turn is negative about +y, positive about -y.
    EXPECT_NEAR(ZelMath::ClockwiseAngle(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)), 90.0, 1e-4);
    EXPECT_NEAR(ZelMath::ClockwiseAngle(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0)), 270.0, 1e-4);
    // The angle is measured at the first point, between the line's direction (1, 0) and the way to
    // (-1, -1). A point lying on that corner has no direction and gives 0.
    EXPECT_NEAR(ZelMath::AngleBetweenLineAndPoint({0, 0}, {1, 0}, {-1, -1}), 135.0, 1e-4);
    EXPECT_EQ(ZelMath::AngleBetweenLineAndPoint({0, 0}, {1, 0}, {0, 0}), 0.0f);
}

TEST(ZelMath, PathWindingUsesTheShoelaceSum) {
    // Mended: the sum of dx * dy said false for both windings of a square.
    EXPECT_TRUE(ZelMath::IsPathClockwise(ClockwiseSquare));
    const std::vector<Vector2> counterClockwise(ClockwiseSquare.rbegin(), ClockwiseSquare.rend());
    EXPECT_FALSE(ZelMath::IsPathClockwise(counterClockwise));
    // The terms x1 * y2 - x2 * y1 add up to 0 + 12 + 0 = 12, twice the area of 6. A positive sum
    // means counterclockwise, and walking the points backwards flips it.
    const std::vector<Vector2> triangle = {{0, 0}, {4, 0}, {2, 3}};
    EXPECT_FALSE(ZelMath::IsPathClockwise(triangle));
    EXPECT_TRUE(ZelMath::IsPathClockwise(std::vector<Vector2>(triangle.rbegin(), triangle.rend())));
}

TEST(ZelMath, PolygonsAndTriangles) {
    EXPECT_TRUE(ZelMath::IsInsidePolygon(ClockwiseSquare, {0.5f, 0.5f}));
    EXPECT_FALSE(ZelMath::IsInsidePolygon(ClockwiseSquare, {1.5f, 0.5f}));
    // A polygon without points contains nothing, and asking is allowed.
    EXPECT_FALSE(ZelMath::IsInsidePolygon({}, {0, 0}));
    const Vector2 a(0, 0);
    const Vector2 b(4, 0);
    const Vector2 c(0, 4);
    EXPECT_TRUE(ZelMath::DoesTriangleContains(a, b, c, {1, 1}));
    // The same triangle with its corners in clockwise order. DoesTriangleContains accepts either
    // winding and also counts points on an edge, such as (2, 0) below.
    EXPECT_TRUE(ZelMath::DoesTriangleContains(a, c, b, {1, 1}));
    EXPECT_TRUE(ZelMath::DoesTriangleContains(a, b, c, {2, 0}));
    EXPECT_FALSE(ZelMath::DoesTriangleContains(a, b, c, {3, 3}));
    EXPECT_TRUE(ZelMath::InsideTriangle(a, b, c, {1, 1}));
    EXPECT_TRUE(ZelMath::InsideTriangle(a, b, c, {2, 0}));
    // InsideTriangle depends on the winding: the point it accepts for the counterclockwise a, b, c
    // is refused for a, c, b. The two functions are therefore not interchangeable.
    EXPECT_FALSE(ZelMath::InsideTriangle(a, c, b, {1, 1}));
}

TEST(ZelMath, InsidePolygonCountsEveryEdgeTheClosingOneIncluded) {
    // Each polygon's closing edge (last point back to the first) is the one the test ray crosses.
    const std::vector<Vector2> triangle = {{0, 4}, {0, 0}, {4, 0}};
    // Closes from (4, 2) to (2, 0), the line x - y = 2. For (3, 1.5) the difference is 1.5, so the
    // point is inside, just above that edge.
    const std::vector<Vector2> diamond = {{2, 0}, {0, 2}, {2, 4}, {4, 2}};
    // An L whose notch is at the top right; its closing edge is the right side of the foot.
    const std::vector<Vector2> ell = {{4, 2}, {2, 2}, {2, 4}, {0, 4}, {0, 0}, {4, 0}};
    struct Case {
        const char* name;
        // A pointer to one of the vectors above, which must outlive the table. Several cases share
        // a polygon this way without copying it.
        const std::vector<Vector2>* polygon;
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {"triangle, inside near the slanted closing edge", &triangle, {1.5f, 2.0f}, true},
        {"triangle, beyond the slanted closing edge", &triangle, {3.0f, 3.0f}, false},
        {"diamond, lower right, under the closing edge", &diamond, {3.0f, 1.5f}, true},
        {"diamond, upper right", &diamond, {3.0f, 2.5f}, true},
        {"diamond, left of it", &diamond, {-1.0f, 2.0f}, false},
        {"ell, in the foot", &ell, {3.0f, 1.0f}, true},
        {"ell, in the leg", &ell, {1.0f, 3.0f}, true},
        {"ell, in the notch", &ell, {3.0f, 3.0f}, false},
        {"ell, right of the foot", &ell, {5.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZelMath::IsInsidePolygon(*c.polygon, c.point), c.inside);
    }
}

TEST(ZelMath, Barycentric) {
    const Vector3 a(0, 0, 0);
    const Vector3 b(4, 1, 0);
    const Vector3 c(1, 3, 0);
    // The weights are not in the order of the corners: at a it is z that is 1, and at b, below, it
    // is x.
    EXPECT_EQ(ZelMath::Barycentric(a, a, b, c), Vector3(0, 0, 1));
    const Vector3 atB = ZelMath::Barycentric(b, a, b, c);
    EXPECT_NEAR(atB.x, 1.0, 1e-6);
    EXPECT_NEAR(atB.z, 0.0, 1e-6);
    // The three corners lie on one line, so there is no area to divide by. The answer (-1, -1, -1)
    // cannot be mistaken for real weights, which sum to 1.
    EXPECT_EQ(ZelMath::Barycentric({1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {2, 2, 0}), Vector3(-1, -1, -1));
}

TEST(ZelMath, SegmentCrossing) {
    struct Case {
        const char* name;
        Vector2 a1, a2, b1, b2;
        bool withoutEnds;
        bool withEnds;
    };
    // A touch at an end point counts only when ends are included, whether it meets another end or
    // the middle of the other segment. Collinear overlap has no single crossing point and is false
    // in both modes. In "apart" the infinite lines would meet at (-1, 0), left of both segments.
    const Case cases[] = {
        {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},
        // Mended: ends were left out in both modes.
        {"a shared end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, true},
        {"a T touching the middle", {0, 0}, {2, 0}, {1, 0}, {1, 2}, false, true},
        {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 2}, false, false},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false},
        {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZelMath::AreLinesIntersecting(c.a1, c.a2, c.b1, c.b2, false), c.withoutEnds);
        EXPECT_EQ(ZelMath::AreLinesIntersecting(c.a1, c.a2, c.b1, c.b2, true), c.withEnds);
    }
}

TEST(ZelMath, LineIntersection) {
    bool line = false;
    bool segment = false;
    Vector2 at;
    Vector2 close1;
    Vector2 close2;
    // The first segment ends at x = 1 and the second stands at x = 3. As infinite lines they meet
    // at (3, 0), as segments they do not, so `line` and `segment` differ. The close points are
    // that meeting point clamped to each segment: (1, 0) on the first, (3, 0) on the second.
    ZelMath::FindLineIntersection({0, 0}, {1, 0}, {3, -1}, {3, 1}, line, segment, at, close1, close2);
    EXPECT_TRUE(line);
    EXPECT_FALSE(segment);
    ExpectNear(at, {3, 0});
    ExpectNear(close1, {1, 0});
    ExpectNear(close2, {3, 0});

    Vector2 crossing;
    EXPECT_TRUE(ZelMath::FindLineSegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, crossing));
    ExpectNear(crossing, {1, 1});
    // This overload treats its input as infinite lines: it says true for the pair whose segments
    // were just found apart.
    EXPECT_TRUE(ZelMath::FindLineIntersection({0, 0}, {1, 0}, {3, -1}, {3, 1}, crossing));

    struct Case {
        const char* name;
        Vector2 p3, p4;
    };
    // Mended for collinear lines: 0 / 0 reported a meeting point of NaN.
    for (const Case& c : {Case{"parallel", {0, 1}, {1, 1}}, Case{"collinear", {2, 0}, {3, 0}}}) {
        SCOPED_TRACE(c.name);
        // Set to true first, so the checks below fail if the call leaves the flags unwritten.
        line = true;
        segment = true;
        ZelMath::FindLineIntersection({0, 0}, {1, 0}, c.p3, c.p4, line, segment, at, close1, close2);
        EXPECT_FALSE(line);
        EXPECT_FALSE(segment);
        // Without a meeting point the outputs are NaN. The flag or return value has to be read
        // before the point is used.
        EXPECT_TRUE(std::isnan(at.x) && std::isnan(at.y));
        EXPECT_TRUE(std::isnan(close1.x) && std::isnan(close2.y));
        EXPECT_FALSE(ZelMath::FindLineIntersection({0, 0}, {1, 0}, c.p3, c.p4, at));
    }
}

TEST(ZelMath, NormalsAndProjection) {
    // The normal points away from the third point: that one lies below the line, so the result
    // points up.
    ExpectNear(ZelMath::GetNormal({0, 0}, {1, 0}, {0, -1}), {0, 1}, 1e-6);
    ExpectNear(ZelMath::GetNormal({0, 0}, {1, 0}, {0, 1}), {0, -1}, 1e-6);
    // A third point on the line names no side, and the normal then is (0, 1). It has length 1
    // although the segment is 2 long.
    ExpectNear(ZelMath::GetNormal({0, 0}, {2, 0}, {1, 0}), {0, 1}, 1e-6);
    // The normal is flipped when it points against the second vector, here with a dot product of
    // -1. In the next line the product is 1 and it stays.
    EXPECT_EQ(ZelMath::FixNormal({0, 1}, {0, -1}), Vector2(0, -1));
    EXPECT_EQ(ZelMath::FixNormal({0, 1}, {1, 1}), Vector2(0, 1));
    EXPECT_TRUE(ZelMath::AreColinear({0, 0}, {1, 1}, {3, 3}));
    EXPECT_FALSE(ZelMath::AreColinear({0, 0}, {1, 1}, {3, 3.1f}));
    // 6 / 4 * (2, 0) = (3, 0): the length of the vector projected on cancels out.
    EXPECT_EQ(ZelMath::Project(Vector2(3, 4), Vector2(2, 0)), Vector2(3, 0));
    EXPECT_EQ(ZelMath::Project(Vector3(3, 4, 5), Vector3(0, 0, 2)), Vector3(0, 0, 5));
}

TEST(ZelMath, LineLength) {
    const std::vector<Vector2> points = {{0, 0}, {3, 0}, {3, 4}};
    EXPECT_EQ(ZelMath::GetLineLength(points, false), 7.0f);
    // The closing leg from (3, 4) back to (0, 0) adds 5 to the 3 + 4 of the open line.
    EXPECT_EQ(ZelMath::GetLineLength(points, true), 12.0f);
}

#ifndef NDEBUG
// GoogleTest runs suites whose names end in DeathTest before the others. EXPECT_DEATH runs the
// call in a child process, so this program survives the abort, and it matches the message against
// that child's error output.
TEST(ZelMathDeathTest, LengthOfAClosedLineWithoutPointsStopsTheProgram) {
    // GetLineLength is noexcept, so the failed check ends the program instead of throwing.
    EXPECT_DEATH((void)ZelMath::GetLineLength({}, true),
                 "the length of a closed line needs at least one point");
}
#endif

TEST(ZelMath, NextPointWalksTheClosedPolygon) {
    const std::vector<Vector2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        float movement;
        int index;
        float distance;
    };
    // The perimeter is 40. Moving 35 passes three sides and ends 5 along side 3, and 43 wraps to 3
    // along side 0. A move that lands on a corner stays at the end of the side it walked: 10 gives
    // side 0 at distance 10, not side 1 at 0.
    const Case cases[] = {{4, 0, 4}, {10, 0, 10}, {12, 1, 2}, {35, 3, 5}, {40, 3, 10}, {43, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        // Both are read as the start and overwritten with the end position, so they begin at 0
        // again for each case.
        int index = 0;
        float distance = 0;
        ZelMath::NextPoint(square, index, distance, c.movement);
        EXPECT_EQ(index, c.index);
        EXPECT_FLOAT_EQ(distance, c.distance);
    }
}

TEST(ZelMath, NextPointOnAPolygonOfLengthZeroStaysPut) {
    // Mended: this walk never ended.
    const std::vector<Vector2> point = {{1, 1}, {1, 1}};
    int index = 0;
    float distance = 0;
    ZelMath::NextPoint(point, index, distance, 3);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(distance, 0.0f);
}

TEST(ZelMath, SamplePath) {
    std::vector<Vector2> result;
    // Steps of 3 reach 9. The next would pass the end, so the end point is added itself and the
    // last gap is just 1. The way back to the start is not sampled.
    ZelMath::SamplePath(std::vector<Vector2>{{0, 0}, {10, 0}}, result, 3);
    ExpectNear(result, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {10, 0}});

    // A step landing on the end adds no second end point.
    result.clear();
    ZelMath::SamplePath(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}}, result, 2);
    ExpectNear(result, {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}});
}

TEST(ZelMath, SamplePathStopsAfterOnePassWhenAStepJumpsTheClosingSegment) {
    // Mended: the closing segment, (0, 0.5) back to (0, 0), is shorter than the step; a step from the
    // segment before it lands beyond it, so the cursor never stopped on the last point and the
    // sampling went round for ever.
    const std::vector<Vector2> path = {{0, 0}, {10, 0}, {0, 0.5f}};
    std::vector<Vector2> result;
    ZelMath::SamplePath(path, result, 4);
    // Distance carries over the corner: after (8, 0) a step of 4 uses 2 to reach (10, 0) and 2 on
    // the next segment, which is about 10.0125 long. That gives x = 10 - 2 * 10 / 10.0125 = 8.0025
    // and y = 0.0999. The end point follows the last sample, though it is barely 0.013 away.
    ExpectNear(
        result,
        {{0, 0}, {4, 0}, {8, 0}, {8.0025f, 0.0999f}, {4.0075f, 0.2996f}, {0.0125f, 0.4994f}, {0, 0.5f}});
}

TEST(ZelMath, SmoothLineRoundsCorners) {
    const std::vector<Vector2> corner = {{0, 0}, {10, 0}, {10, 10}};
    // A radius of 1 cuts the right angle at (9, 0) and (10, 1), with the arc's centre at (9, 1).
    // Steps of 30 degrees add the points (9 + sin 30, 1 - cos 30) = (9.5, 0.134) and (9.866, 0.5).
    // The ends of an open line stay where they are.
    ExpectNear(ZelMath::SmoothLine(corner, 1, 30, false),
               {{0, 0}, {9, 0}, {9.5f, 0.134f}, {9.866f, 0.5f}, {10, 1}, {10, 10}});
    // A straight corner stays as it is.
    const std::vector<Vector2> straight = {{0, 0}, {5, 0}, {10, 0}};
    ExpectNear(ZelMath::SmoothLine(straight, 1, 30, false), straight);
    // Consecutive duplicates are dropped.
    const std::vector<Vector2> repeated = {{0, 0}, {0, 0}, {5, 0}};
    ExpectNear(ZelMath::SmoothLine(repeated, 1, 30, false), {{0, 0}, {5, 0}});
}

TEST(ZelMath, SmoothLineShrinksTheRadiusForShortLegs) {
    // Legs of 1: the radius of 5 cannot fit and shrinks to half a leg times |tan|, 0.5.
    const std::vector<Vector2> corner = {{0, 0}, {1, 0}, {1, 1}};
    const std::vector<Vector2> smoothed = ZelMath::SmoothLine(corner, 5, 30, false);
    // Index 1 is where the arc begins and the second last point is where it ends, because the open
    // line keeps its own first and last points around them. Both lie 0.5 from the corner.
    ExpectNear(smoothed.at(1), {0.5f, 0});
    ExpectNear(smoothed.at(smoothed.size() - 2), {1, 0.5f});
}

TEST(ZelMath, SmoothLineClosedRoundsEveryCorner) {
    const std::vector<Vector2> square = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    const std::vector<Vector2> smoothed = ZelMath::SmoothLine(square, 1, 30, true);
    // A 90 degree corner in steps of 30 gives 4 points, and a closed line rounds the first and
    // last corner too: 4 * 4 = 16.
    EXPECT_EQ(smoothed.size(), 16u);
    // The list begins with the arc at (0, 0). The closing leg arrives there from (4, 0), so the
    // arc starts at (1, 0), and the corner itself is gone.
    ExpectNear(smoothed.front(), {1, 0});
}

TEST(ZelMath, Hermite) {
    const Vector2 p0(0, 0);
    const Vector2 p1(1, 0);
    const Vector2 p2(2, 0);
    const Vector2 p3(3, 0);
    // The curve runs from p1 to p2, not from p0: 0 gives p1 and 1 gives p2. The outer points just
    // shape it, and with even spacing the middle is 1.5.
    ExpectNear(ZelMath::HermiteInterpolate(p0, p1, p2, p3, 0, 0, 0), p1, 1e-6);
    ExpectNear(ZelMath::HermiteInterpolate(p0, p1, p2, p3, 1, 0, 0), p2, 1e-6);
    ExpectNear(ZelMath::HermiteInterpolate(p0, p1, p2, p3, 0.5f, 0, 0), {1.5f, 0}, 1e-6);
}

TEST(ZelMath, Shapes) {
    // Takes the centre and the full size, so the corners lie 1 and 2 away. They go clockwise from
    // the top left.
    const auto rect = ZelMath::ShapeRect({0, 0}, {2, 4});
    EXPECT_EQ(rect[0], Vector2(-1, 2));
    EXPECT_EQ(rect[1], Vector2(1, 2));
    EXPECT_EQ(rect[2], Vector2(1, -2));
    EXPECT_EQ(rect[3], Vector2(-1, -2));
    // Starts at the top and runs counterclockwise, the opposite way round from ShapeRect. Zero
    // points give an empty list.
    ExpectNear(ZelMath::ShapeCircle(Vector2(0, 0), 1, 4), {{0, 1}, {-1, 0}, {0, -1}, {1, 0}});
    EXPECT_TRUE(ZelMath::ShapeCircle(Vector2(0, 0), 1, 0).empty());
    const std::vector<Vector3> circle = ZelMath::ShapeCircle(Vector3(1, 1, 5), 2, 2);
    ASSERT_EQ(circle.size(), 2u);
    // With two points the second lies opposite the first: the centre's y of 1 minus the radius of
    // 2. The circle stays in the plane of its centre, so z remains 5.
    EXPECT_NEAR(circle[1].y, -1.0, 1e-5);
    EXPECT_EQ(circle[1].z, 5.0f);
}

}  // namespace
}  // namespace ZeltoLib
