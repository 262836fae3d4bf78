/*
 * Checks the Bézier helpers for points, arc lengths, the parameter at a distance and halving. They
 * work on a flat array in which neighbouring curves share an anchor, and a start index picks the
 * curve. A straight curve gives results that can be worked out by hand, while a bent one is
 * compared with a slow length sum computed here in double. The later cases cover a start without
 * speed, a curve of length 0 and a start index too near the end of the array.
 */
#include "game/templates/spline/bezier_math.h"

#include "engine/math/vector3.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace ZeltoGame::Templates::Spline {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;

// The handles divide the line evenly, so the point at t is (3t, 0, 0). The speed is 3 throughout,
// and the parameter at a distance is simply that distance divided by 3.
constexpr std::array<Vector3, 4> Straight{Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{2, 0, 0},
                                          Vector3{3, 0, 0}};
// Bent in the plane z = 0, with a second curve after it (start index 3).
constexpr std::array<Vector3, 7> Bent{Vector3{0, 0, 0},  Vector3{1, 2, 0}, Vector3{3, 2, 0}, Vector3{4, 0, 0},
                                      Vector3{5, -2, 0}, Vector3{6, 1, 0}, Vector3{8, 0, 0}};

/// The speed |B'(t)| from the Bernstein form of the derivative, in double: an independent reference.
double ReferenceSpeed(const Vector3* p, double t) {
    // p must point at four consecutive points. For the first curve of Bent at t = 0 only the first
    // term remains, 3 * (1, 2, 0), a speed of about 6.71. t is not limited to [0, 1], so the
    // reference also holds beyond the ends.
    const double u = 1.0 - t;
    double d[3];
    for (int axis = 0; axis < 3; ++axis) {
        d[axis] = 3.0 * (u * u * (p[1][axis] - p[0][axis]) + 2.0 * t * u * (p[2][axis] - p[1][axis]) +
                         t * t * (p[3][axis] - p[2][axis]));
    }
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Sums the speed at the middle of each of the 20000 steps and multiplies by the step width. A
// range that runs backwards would give a negative h and so a negative length.
double ReferenceLength(const Vector3* p, double from, double to) {
    constexpr int Steps = 20000;
    const double h = (to - from) / Steps;
    double sum = 0.0;
    for (int i = 0; i < Steps; ++i) {
        sum += ReferenceSpeed(p, from + (i + 0.5) * h);
    }
    return sum * h;
}

TEST(BezierMath, GetPointClampsItsParameter) {
    const struct {
        float t;
        Vector3 expected;
    } cases[] = {
        {-0.5f, Bent[0]},
        {0.0f, Bent[0]},
        {0.5f, (Bent[0] + 3.0f * Bent[1] + 3.0f * Bent[2] + Bent[3]) / 8.0f},
        {1.0f, Bent[3]},
        {1.7f, Bent[3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_PRED_FORMAT3(VectorNear, c.expected, BezierMath::GetPoint(Bent, 0, c.t), 1e-6f);
    }
    // Point 3 ends the first curve and starts the second. The tolerance is 0, so the ends of a
    // curve must be its anchors exactly, without rounding.
    EXPECT_PRED_FORMAT3(VectorNear, Bent[3], BezierMath::GetPoint(Bent, 3, 0.0f), 0.0f) << "the second curve";
    EXPECT_PRED_FORMAT3(VectorNear, Bent[6], BezierMath::GetPoint(Bent, 3, 1.0f), 0.0f);
}

TEST(BezierMath, ArcLengthsOfAStraightCurve) {
    // The speed is 3 everywhere, beyond the curve's ends too: the derivative is not clamped.
    EXPECT_FLOAT_EQ(BezierMath::GetLengthSimpsons(Straight, 0, 0.0f, 1.0f), 3.0f);
    // Reversed bounds give a signed length: 3 * (0 - 0.5) = -1.5.
    EXPECT_FLOAT_EQ(BezierMath::GetLengthSimpsons(Straight, 0, 0.5f, 0.0f), -1.5f);
    EXPECT_FLOAT_EQ(BezierMath::GetLengthSimpsons(Straight, 0, 0.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(BezierMath::GetLengthSimpsons(Straight, 0, -1.0f, 0.0f), 3.0f);
}

TEST(BezierMath, ArcLengthsOfABentCurveInsideAndBeyondItsEnds) {
    const struct {
        int start;
        float from;
        float to;
    } cases[] = {{0, 0.0f, 1.0f}, {0, 0.25f, 0.75f}, {0, 1.0f, 2.0f}, {0, -1.0f, 0.0f}, {3, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "curve at " << c.start << " over [" << c.from << ", " << c.to << "]");
        // The reference has no start index, so it is handed the address of the curve's first
        // point.
        const double expected = ReferenceLength(&Bent[static_cast<std::size_t>(c.start)], c.from, c.to);
        // The tolerance is 0.2 % of the expected length. That needs a positive length, so the
        // ranges above run upwards.
        EXPECT_NEAR(BezierMath::GetLengthSimpsons(Bent, c.start, c.from, c.to), expected, 2e-3 * expected);
    }
}

TEST(BezierMath, ParameterAtADistance) {
    // Exact on the first estimate of a straight curve: the first step is below the error.
    EXPECT_EQ(BezierMath::GetTValueAtDistance(Straight, 0, 1.5f, 3.0f, BezierMath::MaxIterationNumber,
                                              BezierMath::DefaultTargetError),
              0.5f);
    // The first estimate is distance / length = 0.4, taken from the length passed in. The 3 is not
    // the real length of this curve, whose ends alone are 4 apart, so a refining step would move
    // the result.
    EXPECT_EQ(BezierMath::GetTValueAtDistance(Bent, 0, 1.2f, 3.0f, 0, BezierMath::DefaultTargetError),
              1.2f / 3.0f)
        << "no iteration: the first estimate";
    // 4.5 / 3 = 1.5, a parameter past the end of the curve.
    EXPECT_NEAR(BezierMath::GetTValueAtDistance(Straight, 0, 4.5f, 3.0f, 32, 0.001f), 1.5f, 1e-5f)
        << "not clamped";

    const float length = BezierMath::GetLengthSimpsons(Bent, 0, 0.0f, 1.0f);
    for (const float fraction : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(fraction);
        const float t =
            BezierMath::GetTValueAtDistance(Bent, 0, fraction * length, length,
                                            BezierMath::MaxIterationNumber, BezierMath::DefaultTargetError);
        // The round trip: the length from 0 to the t that was found must lead back to the distance
        // asked for. The point at that distance must then equal GetPoint at the same t, with no
        // tolerance.
        EXPECT_NEAR(BezierMath::GetLengthSimpsons(Bent, 0, 0.0f, t), fraction * length, 0.01f);
        EXPECT_PRED_FORMAT3(VectorNear, BezierMath::GetPoint(Bent, 0, t),
                            BezierMath::GetPositionAtDistance(Bent, 0, fraction * length, length, 32, 0.001f),
                            0.0f);
    }
    // The parameter is 1.5 here as well, but GetPoint limits it to 1, so the result stops at the
    // last anchor.
    EXPECT_PRED_FORMAT3(VectorNear, Straight[3],
                        BezierMath::GetPositionAtDistance(Straight, 0, 4.5f, 3.0f, 32, 0.001f), 0.0f)
        << "the point clamps the parameter";
}

TEST(BezierMath, AStandingStartGivesParameterZeroNotNaN) {
    // A first handle on its anchor: the speed at t = 0 is 0, where Newton's step would divide by it.
    const std::array<Vector3, 4> handleOnAnchor{Vector3{0, 0, 0}, Vector3{0, 0, 0}, Vector3{2, 1, 0},
                                                Vector3{3, 0, 0}};
    const float length = BezierMath::GetLengthSimpsons(handleOnAnchor, 0, 0.0f, 1.0f);
    // NaN compares unequal to everything, so this check and the one below also fail if a division
    // by zero slips through.
    EXPECT_EQ(BezierMath::GetTValueAtDistance(handleOnAnchor, 0, 0.0f, length, 32, 0.001f), 0.0f);
    EXPECT_GT(BezierMath::GetTValueAtDistance(handleOnAnchor, 0, 0.5f * length, length, 32, 0.001f), 0.0f);

    // A curve of length 0.
    const std::array<Vector3, 4> point{Vector3{1, 1, 1}, Vector3{1, 1, 1}, Vector3{1, 1, 1},
                                       Vector3{1, 1, 1}};
    // Here the first estimate itself would be 0 / 0, so the length has to be tested before
    // dividing.
    EXPECT_EQ(BezierMath::GetTValueAtDistance(point, 0, 0.0f, 0.0f, 32, 0.001f), 0.0f);
    EXPECT_PRED_FORMAT3(VectorNear, point[0],
                        BezierMath::GetPositionAtDistance(point, 0, 0.0f, 0.0f, 32, 0.001f), 0.0f);
}

TEST(BezierMath, SplitCutsTheFirstCurveInHalves) {
    std::array<Vector3, 4> left{};
    std::array<Vector3, 4> right{};
    // Each half keeps the even spacing at half the size: handles 0.5 apart, 1.5 from end to end.
    BezierMath::Split(Straight, left, right);
    const std::array<Vector3, 4> expectedLeft{Vector3{0, 0, 0}, Vector3{0.5f, 0, 0}, Vector3{1, 0, 0},
                                              Vector3{1.5f, 0, 0}};
    const std::array<Vector3, 4> expectedRight{Vector3{1.5f, 0, 0}, Vector3{2, 0, 0}, Vector3{2.5f, 0, 0},
                                               Vector3{3, 0, 0}};
    EXPECT_EQ(left, expectedLeft);
    EXPECT_EQ(right, expectedRight);

    // Of a bent curve: the halves meet on its middle point and together are as long as it.
    BezierMath::Split(Bent, left, right);
    EXPECT_PRED_FORMAT3(VectorNear, BezierMath::GetPoint(Bent, 0, 0.5f), left[3], 1e-6f);
    // The shared middle point has to be identical in both halves, or a gap would open between
    // them.
    EXPECT_EQ(left[3], right[0]);
    EXPECT_NEAR(BezierMath::GetLengthSimpsons(left, 0, 0.0f, 1.0f) +
                    BezierMath::GetLengthSimpsons(right, 0, 0.0f, 1.0f),
                BezierMath::GetLengthSimpsons(Bent, 0, 0.0f, 1.0f), 1e-3f);
}

#ifndef NDEBUG
// Start 4 would need points 4 to 7, but Bent ends at index 6, so 3 is the last valid start. The
// test is compiled only without NDEBUG, in the builds where the check is active.
TEST(BezierMathDeathTest, ACurveWithoutFourPointsFromItsStartStopsTheProgram) {
    // GetPoint is noexcept, so the failed check ends the program instead of throwing.
    EXPECT_DEATH((void)BezierMath::GetPoint(Bent, 4, 0.5f), "a curve needs four points from its start index");
}
#endif

}  // namespace
}  // namespace ZeltoGame::Templates::Spline
