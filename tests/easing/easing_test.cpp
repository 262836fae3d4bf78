/*
 * Checks the easing curves as plain functions from a time in 0 to 1 to a progress value. One table
 * ties each enumeration value to its function, and the tests loop over it to check numbering, end
 * points and the lookup by enumeration value. Further tests pin single values worked out by hand.
 * Exact comparison is used where the float result itself is the rule, and a tolerance where
 * rounding is allowed.
 */
#include "easing/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace Zelto::Tween {
namespace {

using EaseEnum = Easing::EaseEnum;

struct Curve {
    EaseEnum value;
    float (*curve)(float) noexcept;
    const char* name;
};

// The order is part of the test: an entry's index must equal its enumeration value, 0 for Linear
// up to 22 for Sin. The size is written out, so removing an entry without lowering 23 would leave
// a null function pointer at the end for the loops to call.
constexpr std::array<Curve, 23> AllCurves = {{
    {EaseEnum::Linear, &Easing::Linear, "Linear"},
    {EaseEnum::SmoothStart2, &Easing::SmoothStart2, "SmoothStart2"},
    {EaseEnum::SmoothStart3, &Easing::SmoothStart3, "SmoothStart3"},
    {EaseEnum::SmoothStart4, &Easing::SmoothStart4, "SmoothStart4"},
    {EaseEnum::SmoothStart5, &Easing::SmoothStart5, "SmoothStart5"},
    {EaseEnum::SmoothStart6, &Easing::SmoothStart6, "SmoothStart6"},
    {EaseEnum::SmoothStop2, &Easing::SmoothStop2, "SmoothStop2"},
    {EaseEnum::SmoothStop3, &Easing::SmoothStop3, "SmoothStop3"},
    {EaseEnum::SmoothStop4, &Easing::SmoothStop4, "SmoothStop4"},
    {EaseEnum::SmoothStop5, &Easing::SmoothStop5, "SmoothStop5"},
    {EaseEnum::SmoothStop6, &Easing::SmoothStop6, "SmoothStop6"},
    {EaseEnum::SmoothStart2Stop2, &Easing::SmoothStart2Stop2, "SmoothStart2Stop2"},
    {EaseEnum::SmoothStart3Stop3, &Easing::SmoothStart3Stop3, "SmoothStart3Stop3"},
    {EaseEnum::SmoothStart4Stop4, &Easing::SmoothStart4Stop4, "SmoothStart4Stop4"},
    {EaseEnum::SmoothStart5Stop5, &Easing::SmoothStart5Stop5, "SmoothStart5Stop5"},
    {EaseEnum::SmoothStart6Stop6, &Easing::SmoothStart6Stop6, "SmoothStart6Stop6"},
    {EaseEnum::BounceIn, &Easing::BounceIn, "BounceIn"},
    {EaseEnum::BounceOut, &Easing::BounceOut, "BounceOut"},
    {EaseEnum::BounceInOut, &Easing::BounceInOut, "BounceInOut"},
    {EaseEnum::ElasticIn, &Easing::ElasticIn, "ElasticIn"},
    {EaseEnum::ElasticOut, &Easing::ElasticOut, "ElasticOut"},
    {EaseEnum::ElasticInOut, &Easing::ElasticInOut, "ElasticInOut"},
    {EaseEnum::Sin, &Easing::Sin, "Sin"},
}};

TEST(Easing, NumbersTheCurvesZeroToTwentyTwo) {
    for (std::size_t i = 0; i < AllCurves.size(); ++i) {
        SCOPED_TRACE(AllCurves[i].name);
        EXPECT_EQ(static_cast<std::int32_t>(AllCurves[i].value), static_cast<std::int32_t>(i));
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOneExceptElasticInOut) {
    for (const Curve& c : AllCurves) {
        SCOPED_TRACE(c.name);
        if (c.value == EaseEnum::ElasticInOut) {
            // No special cases at the ends: -2^-11 and 1 + 2^-11, up to the sine of a float angle.
            EXPECT_NEAR(c.curve(0.0f), -0.00048828125, 1e-7);
            // Floats just above 1 lie about 1.19e-7 apart, so this tolerance admits no neighbour
            // of 1 + 2^-11, whereas the one at zero leaves room for many.
            EXPECT_NEAR(c.curve(1.0f), 1.00048828125, 1e-7);
        } else {
            EXPECT_NEAR(c.curve(0.0f), 0.0, 1e-6);
            EXPECT_NEAR(c.curve(1.0f), 1.0, 1e-6);
        }
    }
}

TEST(Easing, ElasticInAndOutHitTheirEndsExactly) {
    EXPECT_EQ(Easing::ElasticIn(0.0f), 0.0f);
    EXPECT_EQ(Easing::ElasticIn(1.0f), 1.0f);
    EXPECT_EQ(Easing::ElasticOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::ElasticOut(1.0f), 1.0f);
}

TEST(Easing, PolynomialCurvesHitTheirEndsExactly) {
    for (const Curve& c : AllCurves) {
        // Relies on the numbering: values 0 to 15 are the polynomials, and 16 to 22, the bounce,
        // elastic and sine curves, are skipped.
        if (static_cast<std::int32_t>(c.value) > static_cast<std::int32_t>(EaseEnum::SmoothStart6Stop6)) {
            continue;
        }
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curve(0.0f), 0.0f);
        EXPECT_EQ(c.curve(1.0f), 1.0f);
    }
}

TEST(Easing, SmoothStartStopAndBounceInOutAreExactlyHalfAtTheMiddle) {
    for (auto curve : {&Easing::SmoothStart2Stop2, &Easing::SmoothStart3Stop3, &Easing::SmoothStart4Stop4,
                       &Easing::SmoothStart5Stop5, &Easing::SmoothStart6Stop6, &Easing::BounceInOut}) {
        EXPECT_EQ(curve(0.5f), 0.5f);
    }
}

TEST(Easing, PinnedValues) {
    struct Case {
        const char* name;
        float got;
        double expected;
    };
    // Worked by hand, for example SmoothStop3(0.5) = 1 - 0.5^3 = 0.875. BounceOut(0.5) lies on the
    // second arc: 7.5625 * (0.5 - 0.545455)^2 + 0.75 = 0.015625 + 0.75 = 0.765625, and
    // BounceIn(0.5) is 1 minus that, 0.234375.
    const Case cases[] = {
        {"SmoothStart2(0.5)", Easing::SmoothStart2(0.5f), 0.25},
        {"SmoothStart6(0.5)", Easing::SmoothStart6(0.5f), 0.015625},
        {"SmoothStop3(0.5)", Easing::SmoothStop3(0.5f), 0.875},
        {"SmoothStart2Stop2(0.25)", Easing::SmoothStart2Stop2(0.25f), 0.125},
        {"SmoothStart2Stop2(0.75)", Easing::SmoothStart2Stop2(0.75f), 0.875},
        {"BounceIn(0.5)", Easing::BounceIn(0.5f), 0.234375},
        {"BounceOut(0.5)", Easing::BounceOut(0.5f), 0.765625},
        {"ElasticOut(0.2): 1 + 2^-2 * sin(pi / 2)", Easing::ElasticOut(0.2f), 1.25},
        {"ElasticIn(0.8): -2^-2 * sin(-3 pi / 2)", Easing::ElasticIn(0.8f), -0.25},
        {"Sin(1)", Easing::Sin(1.0f), 1.0},
        {"Sin(0.5)", Easing::Sin(0.5f), std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.expected, 1e-6);
    }
}

TEST(Easing, SinOfOneIsTheFloatSineOfHalfPi) {
    // pi / 2 in single precision: the product t * pi * 0.5 with t = 1 and pi = 3.1415927.
    EXPECT_EQ(Easing::Sin(1.0f), std::sin(1.5707964f));
}

TEST(Easing, BounceOutChangesArcAtOneOverTwoPointSevenFive) {
    const float edge = 1.0f / 2.75f;
    // Fatal, because the checks below depend on the edge rounding to exactly this float.
    ASSERT_EQ(edge, 0.36363637f);
    // The largest float below the edge, so the two samples are adjacent and no input between them
    // goes untested.
    const float below = std::nextafter(edge, 0.0f);
    // First arc just below the edge, second arc at it; both meet at 1.
    EXPECT_EQ(Easing::BounceOut(below), 7.5625f * below * below);
    const float offset = edge - 0.54545456f;
    // With offset about -0.181818 this is 0.25 + 0.75 = 1. Both arcs come so close to 1 here that
    // only exact equality with each formula can tell which one was used.
    EXPECT_EQ(Easing::BounceOut(edge), 7.5625f * offset * offset + 0.75f);
    EXPECT_NEAR(Easing::BounceOut(below), 1.0, 1e-6);
    EXPECT_NEAR(Easing::BounceOut(edge), 1.0, 1e-6);
}

TEST(Easing, GetEasingFunctionWrapsTheNamedCurve) {
    for (const Curve& c : AllCurves) {
        SCOPED_TRACE(c.name);
        const Easing::EasingFunction first = Easing::GetEasingFunction(c.value);
        // Fetched before the first is called, so a second lookup that disturbed the first function
        // would show in the loop below.
        const Easing::EasingFunction second = Easing::GetEasingFunction(c.value);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        for (const float t : {0.0f, 0.1f, 0.33f, 0.5f, 0.77f, 1.0f}) {
            EXPECT_EQ(first(t), c.curve(t)) << "t = " << t;
            EXPECT_EQ(second(t), c.curve(t)) << "t = " << t;
        }
    }
}

TEST(Easing, GetEasingFunctionGivesNoCurveOutsideTheEnumeration) {
    // One step past each end of the range 0 to 22; adding a curve to the enumeration makes 23
    // valid and moves this bound.
    EXPECT_FALSE(Easing::GetEasingFunction(static_cast<EaseEnum>(23)));
    EXPECT_FALSE(Easing::GetEasingFunction(static_cast<EaseEnum>(-1)));
}

}  // namespace
}  // namespace Zelto::Tween
