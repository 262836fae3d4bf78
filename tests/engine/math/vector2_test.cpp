/*
 * Checks two-component vector arithmetic, normalising, angles and the clamped and unclamped
 * blends. Results that floats hold exactly are compared with EXPECT_EQ, while most angles and one
 * computed length get a tolerance. The cases around 1e-5 fix where a vector counts as too short to
 * have a direction.
 */
#include "engine/math/vector2.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(Vector2, StartsAtZeroAndHasScreenAxes) {
    EXPECT_EQ(Vector2{}, Vector2(0.0f, 0.0f));
    EXPECT_EQ(Vector2::up, Vector2(0.0f, 1.0f));
    EXPECT_EQ(Vector2::right, Vector2(1.0f, 0.0f));
    EXPECT_EQ(Vector2::down, -Vector2::up);
    EXPECT_EQ(Vector2::left, -Vector2::right);
    // A quarter turn counter-clockwise, the same sense in which SignedAngle is positive.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(Vector2, ArithmeticIsComponentWise) {
    Vector2 v{1.0f, -2.0f};
    EXPECT_EQ(v * Vector2(3.0f, 4.0f), Vector2(3.0f, -8.0f));
    EXPECT_EQ(v / Vector2(2.0f, 4.0f), Vector2(0.5f, -0.5f));
    EXPECT_EQ(v * 2.0f - Vector2::one, Vector2(1.0f, -5.0f));
    v[1] = 6.0f;
    EXPECT_EQ(v[1], 6.0f);
    EXPECT_EQ(Vector2(3.0f, 4.0f).Magnitude(), 5.0f);
}

TEST(Vector2, NormalizingALengthOfAtMostOneHundredThousandthGivesZero) {
    const float threshold = 0.00001f;
    EXPECT_EQ(Vector2(threshold, 0.0f).Normalized(), Vector2::zero);
    EXPECT_EQ(Vector2(0.0f, -threshold).Normalized(), Vector2::zero);
    // The next float above the threshold is the shortest length on this axis that must still
    // normalise, so the limit itself belongs to the zero side.
    EXPECT_EQ(Vector2(std::nextafter(threshold, 1.0f), 0.0f).Normalized(), Vector2::right);
    Vector2 tiny{0.6e-5f, 0.6e-5f};  // length 0.85e-5
    tiny.Normalize();
    EXPECT_EQ(tiny, Vector2::zero);
    // Both components are below 1e-5, yet the vector normalises: the length decides, not the
    // single components.
    Vector2 small{0.8e-5f, 0.8e-5f};  // length 1.13e-5
    small.Normalize();
    EXPECT_NEAR(small.Magnitude(), 1.0f, 1e-6f);
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::left), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2(1.0f, 1.0f)), -45.0f);
    // Opposite vectors have a zero cross product, which counts as positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::down), 180.0f);
    // A zero vector has no direction, so the angle is defined as 0 instead of coming out as NaN.
    EXPECT_EQ(Vector2::SignedAngle(Vector2::zero, Vector2::up), 0.0f);
    // (-3, 3) points 45 degrees above the negative x axis, so 180 - 45 = 135; the differing
    // lengths have no effect.
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(2.0f, 0.0f), Vector2(-3.0f, 3.0f)), 135.0f);
}

TEST(Vector2, MoveTowardsLerpAndClampMagnitude) {
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0.0f, 10.0f), 3.0f), Vector2(0.0f, 3.0f));
    // A step of 30 over a distance of 10 ends on the target and does not overshoot.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0.0f, 10.0f), 30.0f), Vector2(0.0f, 10.0f));
    // Lerp clamps t from 2 to 1, while LerpUnclamped below accepts -0.5 and goes backwards past
    // the start.
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2(4.0f, 8.0f), 2.0f), Vector2(4.0f, 8.0f));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::zero, Vector2(4.0f, 8.0f), -0.5f), Vector2(-2.0f, -4.0f));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0.0f, 10.0f), 2.0f), Vector2(0.0f, 2.0f));
    // v - 2 * dot * normal, with a dot of -1, gives (1, -1 + 2).
    EXPECT_EQ(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::up), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector2::Min(Vector2(1.0f, 5.0f), Vector2(3.0f, 2.0f)), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector2::Max(Vector2(1.0f, 5.0f), Vector2(3.0f, 2.0f)), Vector2(3.0f, 5.0f));
}

}  // namespace
}  // namespace Engine
