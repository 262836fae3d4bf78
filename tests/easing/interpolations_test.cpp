/*
 * Checks the tweening helpers by value: blending two endpoints through an easing curve, sampling a
 * list of keys, and reshaping normalized time. Curves come from the easing lookup or from a
 * counting lambda, and every expected number can be worked out by hand. Results of exact vector
 * arithmetic are compared for equality, while elastic curves and rotations get a tolerance.
 */
#include "easing/interpolations.h"

#include "easing/easing.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zelto::Tween {
namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

TEST(Interpolations, InterpolateBlendsAlongTheCurve) {
    const Easing::EasingFunction linear = Easing::GetEasingFunction(Easing::EaseEnum::Linear);
    EXPECT_FLOAT_EQ(Interpolations::Interpolate(2.0f, 4.0f, 0.25f, linear), 2.5f);
    EXPECT_EQ(Interpolations::Interpolate(Vector2(0, 0), Vector2(4, -8), 0.5f, linear), Vector2(2, -4));
    EXPECT_EQ(Interpolations::Interpolate(Vector3(1, 1, 1), Vector3(3, 5, 1), 0.5f, linear),
              Vector3(2, 3, 1));
}

TEST(Interpolations, InterpolateEvaluatesTheCurveOnce) {
    int calls = 0;
    // The captured counter outlives the call, so it shows how often the curve ran. Easing x, y and
    // z separately would give 3 instead of 1.
    const Easing::EasingFunction counting = [&calls](float t) {
        ++calls;
        return t;
    };
    (void)Interpolations::Interpolate(Vector3(), Vector3(1, 2, 3), 0.5f, counting);
    EXPECT_EQ(calls, 1);
}

TEST(Interpolations, AnOvershootingCurveLeavesTheSegment) {
    const Easing::EasingFunction elasticOut = Easing::GetEasingFunction(Easing::EaseEnum::ElasticOut);
    // At 0.2 the curve is already at 1.25, so the result is 0 + 10 * 1.25 = 12.5, beyond the end
    // value. Clamping the eased value to 1 would give 10.
    EXPECT_NEAR(Interpolations::Interpolate(0.0f, 10.0f, 0.2f, elasticOut), 12.5, 1e-5);
    const Easing::EasingFunction elasticIn = Easing::GetEasingFunction(Easing::EaseEnum::ElasticIn);
    EXPECT_NEAR(Interpolations::Interpolate(0.0f, 10.0f, 0.8f, elasticIn), -2.5, 1e-5);
}

TEST(Interpolations, SampleWalksTheKeysPiecewiseLinearly) {
    const std::vector<Vector3> keys = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    EXPECT_EQ(Interpolations::Sample(keys, 0.0f), keys[0]);
    EXPECT_EQ(Interpolations::Sample(keys, 1.0f), keys[2]);
    // Three keys make two segments that take half the time each, so 0.5 lands on the middle key
    // and 0.75 is halfway from (10, 0, 0) to (10, 10, 0).
    EXPECT_EQ(Interpolations::Sample(keys, 0.5f), keys[1]);
    EXPECT_EQ(Interpolations::Sample(keys, 0.75f), Vector3(10, 5, 0));
    EXPECT_EQ(Interpolations::Sample(keys, 0.25f), Vector3(5, 0, 0));

    const std::vector<Vector2> flat = {{0, 0}, {2, 4}};
    // Two-dimensional keys are sampled as a Vector3 whose z is 0.
    EXPECT_EQ(Interpolations::Sample(flat, 0.5f), Vector3(1, 2, 0));
}

TEST(Interpolations, SampleOfOneKeyIsThatKey) {
    const std::vector<Vector3> one = {{1, 2, 3}};
    // One key leaves no segment to blend, so both ends of the time range must give that key.
    EXPECT_EQ(Interpolations::Sample(one, 0.0f), one[0]);
    EXPECT_EQ(Interpolations::Sample(one, 1.0f), one[0]);
    const std::vector<Quaternion> rotation = {Quaternion::Euler(0, 30, 0)};
    EXPECT_NEAR(Quaternion::Angle(Interpolations::Sample(rotation, 1.0f), rotation[0]), 0.0, 1e-3);
}

TEST(Interpolations, SampleOfRotationsTurnsSpherically) {
    const std::vector<Quaternion> keys = {Quaternion::identity, Quaternion::Euler(0, 90, 0)};
    const Quaternion half = Interpolations::Sample(keys, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0, 1e-3);
}

TEST(Interpolations, ShapesOfNormalizedTime) {
    struct Case {
        const char* name;
        float got;
        float expected;
    };
    // Repeat(0.75, 2) is the fraction of 1.5, and Repeat(1, 3) wraps to 0 rather than ending at 1.
    // Swing starts in the middle, falls to 0 at a quarter and reaches 1 at three quarters.
    // NormalizedIdx divides by count - 1, so 1 of 3 gives 0.5.
    const Case cases[] = {
        {"PingPong(0.25)", Interpolations::PingPong(0.25f), 0.5f},
        {"PingPong(0.5)", Interpolations::PingPong(0.5f), 1.0f},
        {"PingPong(1)", Interpolations::PingPong(1.0f), 0.0f},
        {"Repeat(0.75, 2)", Interpolations::Repeat(0.75f, 2), 0.5f},
        {"Repeat(1, 3)", Interpolations::Repeat(1.0f, 3), 0.0f},
        {"PingPongRepeat(0.25, 2)", Interpolations::PingPongRepeat(0.25f, 2), 1.0f},
        {"PingPongRepeat(0.5, 2)", Interpolations::PingPongRepeat(0.5f, 2), 0.0f},
        {"Swing(0, 1)", Interpolations::Swing(0.0f, 1), 0.5f},
        {"Swing(0.25, 1)", Interpolations::Swing(0.25f, 1), 0.0f},
        {"Swing(0.5, 1)", Interpolations::Swing(0.5f, 1), 0.5f},
        {"Swing(0.75, 1)", Interpolations::Swing(0.75f, 1), 1.0f},
        {"Swing(1, 1)", Interpolations::Swing(1.0f, 1), 0.5f},
        {"Swing(1, 3)", Interpolations::Swing(1.0f, 3), 0.5f},
        {"Swing(0, 5)", Interpolations::Swing(0.0f, 5), 0.5f},
        {"Swing(0.125, 1)", Interpolations::Swing(0.125f, 1), 0.25f},
        {"NormalizedIdx(1, 3)", Interpolations::NormalizedIdx(1, 3), 0.5f},
        {"NormalizedIdx(4, 5)", Interpolations::NormalizedIdx(4, 5), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.got, c.expected);
    }
}

}  // namespace
}  // namespace Zelto::Tween
