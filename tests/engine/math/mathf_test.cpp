/*
 * Fixes the numeric contract of Mathf: rounding, clamping, interpolation, wrapping and angles,
 * with weight on edge input such as halves, NaN, infinities and the int minimum. The larger checks
 * loop over tables whose rows hold an input and its expected results, and SCOPED_TRACE names the
 * row that failed. Comparisons are largely exact, so reordering the arithmetic inside Mathf can
 * fail a test even when the new result is very close.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, ConstantsAreTheEngineValues) {
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    // Allows a few units in the last place, because the factor is rounded before it is multiplied
    // back by 180.
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    // Epsilon is the smallest denormal, not FLT_EPSILON: nothing positive lies below it.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half the smallest denormal is a tie between 0 and that denormal, and ties go to even, which
    // is 0.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
    EXPECT_GT(Mathf::Infinity, 0.0f);
}

// One input and what the four conversions should make of it; `name` labels the row in failures.
struct ToIntCase {
    const char* name = "";
    float value = 0.0f;
    int floor = 0;
    int ceil = 0;
    int round = 0;
    int truncate = 0;
};

TEST(Mathf, FloatToIntConversionsRoundHalvesToEvenAndSaturateOutOfRange) {
    // Halves go to the even neighbour: 2.5 to 2, but 3.5 to 4. Two rows catch rounding done as
    // floor(x + 0.5): just below 0.5 the float sum rounds up to 1, and 4194304.5 would give
    // 4194305 instead of the even 4194304. INT_MAX itself has no exact float, so 2147483520 is the
    // last value that converts unchanged before 2^31 saturates. Casting an out-of-range float to
    // int is undefined in C++, so the limits must be handled ahead of the cast.
    const ToIntCase cases[] = {
        {"2.5", 2.5f, 2, 3, 2, 2},
        {"3.5", 3.5f, 3, 4, 4, 3},
        {"-2.5", -2.5f, -3, -2, -2, -2},
        {"-3.5", -3.5f, -4, -3, -4, -3},
        {"0.5", 0.5f, 0, 1, 0, 0},
        {"-0.5", -0.5f, -1, 0, 0, 0},
        {"1.5", 1.5f, 1, 2, 2, 1},
        {"just below 0.5", std::nextafter(0.5f, 0.0f), 0, 1, 0, 0},
        {"just above 2.5", std::nextafter(2.5f, 3.0f), 2, 3, 3, 2},
        {"-3.7", -3.7f, -4, -3, -4, -3},
        {"2^22 + 0.5", 4194304.5f, 4194304, 4194305, 4194304, 4194304},
        {"largest float below 2^31", 2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},
        {"2^31", 2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"-2^31", -2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {"3e9", 3e9f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"-3e9", -3e9f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {"+infinity", Mathf::Infinity, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"-infinity", Mathf::NegativeInfinity, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {"NaN", NaN, 0, 0, 0, 0},
    };
    for (const ToIntCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
        EXPECT_EQ(Mathf::TruncateToInt(c.value), c.truncate);
    }
}

TEST(Mathf, RoundWorksInFloatWithHalvesToEven) {
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
    EXPECT_EQ(Mathf::Round(5.5f), 6.0f);
    EXPECT_EQ(Mathf::Round(0.49999997f), 0.0f);
    // A float this large is already whole, and it does not fit in an int, so Round cannot go
    // through one.
    EXPECT_EQ(Mathf::Round(1e20f), 1e20f);
    EXPECT_TRUE(std::isnan(Mathf::Round(NaN)));
    EXPECT_EQ(Mathf::Floor(-0.5f), -1.0f);
    // A result of -0 passes too, since it compares equal to 0.
    EXPECT_EQ(Mathf::Ceil(-0.5f), 0.0f);
}

TEST(Mathf, ClampTestsTheLowerBoundFirstAndLetsNaNThrough) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    // NaN makes both bound comparisons false, so it falls through unchanged. Rebuilding Clamp from
    // min and max could return a bound instead.
    EXPECT_TRUE(std::isnan(Mathf::Clamp(NaN, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(NaN)));
    // An inverted range: values below the lower bound get it, everything else gets the upper bound.
    EXPECT_EQ(Mathf::Clamp(2, 0, -1), -1);
    EXPECT_EQ(Mathf::Clamp(-2, 0, -1), 0);
    EXPECT_EQ(Mathf::Clamp(0.5f, 1.0f, 0.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 9), 7);
}

TEST(Mathf, LerpClampsTAndLerpUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Descending ends work as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    // Equal ends would divide 2 by 0; the agreed answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
}

// `repeat` climbs from 0 and drops back to 0 at `length`, while `pingPong` climbs to `length` and
// comes down again, so its period is twice as long.
struct WrapCase {
    float t = 0.0f;
    float length = 0.0f;
    float repeat = 0.0f;
    float pingPong = 0.0f;
};

TEST(Mathf, RepeatAndPingPongWrapNegativeValuesForwards) {
    // With length 2, t = 3 repeats to 3 - 2 = 1 and ping-pongs to 2 - (3 - 2) = 1. At t = 2 the
    // two part: 0 against 2. A negative t shows the difference too: -0.5 repeats to -0.5 + 2 = 1.5
    // but ping-pongs to 0.5.
    const WrapCase cases[] = {
        {0.0f, 2.0f, 0.0f, 0.0f},  {1.0f, 2.0f, 1.0f, 1.0f},          {2.0f, 2.0f, 0.0f, 2.0f},
        {3.0f, 2.0f, 1.0f, 1.0f},  {4.0f, 2.0f, 0.0f, 0.0f},          {5.5f, 2.0f, 1.5f, 1.5f},
        {-0.5f, 2.0f, 1.5f, 0.5f}, {-1.0f, 2.0f, 1.0f, 1.0f},         {-3.0f, 2.0f, 1.0f, 1.0f},
        {-4.0f, 2.0f, 0.0f, 0.0f}, {-370.0f, 360.0f, 350.0f, 350.0f},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << ", length " << c.length);
        EXPECT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
    EXPECT_EQ(Mathf::Repeat(-0.25f, 1.0f), 0.75f);
}

TEST(Mathf, RepeatStaysBelowTheLengthWhenRoundingReachesIt) {
    // -1e-8 + 1 rounds to 1 in float; the result must still lie in [0, length).
    const float wrapped = Mathf::Repeat(-1e-8f, 1.0f);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 1.0f);
}

TEST(Mathf, AnglesGoTheShortWayRound) {
    struct Case {
        float current = 0.0f;
        float target = 0.0f;
        float delta = 0.0f;
    };
    // From 350 to 10 the way is 20, not -340. Exactly half a turn comes back as +180 for a target
    // of 180 and of -180.
    const Case cases[] = {{0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},
                          {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
                          {720.0f, 0.0f, 0.0f},    {-45.0f, 45.0f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
    // The short delta is added to `current` without wrapping: 350 + 20 * 0.5 = 360, and t = 3,
    // clamped to 1, gives 370 rather than 10.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once the target is within reach it is returned as given, hence 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(Mathf, MoveTowardsStopsOnTheTargetAndANegativeDeltaMovesAway) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 20.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);
}

TEST(Mathf, SmoothStepEasesInAndOutWithTClamped) {
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    // t * t * (3 - 2 * t) at 0.25 is 0.0625 * 2.5 = 0.15625, and 10 + 10 * 0.15625 = 11.5625.
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.25f), 11.5625f);
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, -1.0f), 10.0f);
}

TEST(Mathf, ApproximatelyScalesWithTheMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A gap of 0.5 passes here while 0.00001 is too much at 1. At 0 a scaled tolerance shrinks to
    // nothing, so a tiny fixed minimum has to let Epsilon through and still refuse 1e-30.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SignAndAbsHaveNoSurprisesAtZeroAndTheIntMinimum) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(NaN), -1.0f);
    // Looks at the sign bit because -0 == 0 would hide a wrong sign.
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    EXPECT_EQ(Mathf::Abs(-3.5f), 3.5f);
    EXPECT_EQ(Mathf::Abs(-7), 7);
    // The positive counterpart does not fit in an int. Plain signed negation would be undefined
    // behaviour here, so Abs has to yield INT_MIN by other means.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);
}

}  // namespace
}  // namespace Engine
