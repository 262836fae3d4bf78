/*
 * Pins down the value behaviour of Color: defaults and named constants, interpolation, and
 * arithmetic on the four channels. The interpolation and arithmetic cases use binary fractions
 * such as 0.25, which float computes without rounding, so they need no tolerance.
 */
#include "engine/math/color.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Color, StartsTransparentBlackAndIsOpaqueUnlessGivenAnAlpha) {
    EXPECT_EQ(Color{}, Color::clear);
    EXPECT_EQ(Color{}, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color(1.0f, 0.5f, 0.25f), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(Color::red, Color(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color::magenta, Color(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::gray, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::yellow, Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f));
    EXPECT_EQ(Color::black.a, 1.0f);
}

TEST(Color, LerpClampsTAndLerpUnclampedDoesNot) {
    const Color from{0.0f, 0.25f, 1.0f, 1.0f};
    const Color to{1.0f, 0.75f, 0.0f, 0.0f};
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(from, to, 1.5f), to);
    EXPECT_EQ(Color::Lerp(from, to, -2.0f), from);
    // At t = 2 red becomes 0 + (1 - 0) * 2 = 2 and alpha 1 + (0 - 1) * 2 = -1: the result may
    // leave the 0 to 1 range.
    const Color beyond = Color::LerpUnclamped(from, to, 2.0f);
    EXPECT_EQ(beyond.r, 2.0f);
    EXPECT_EQ(beyond.a, -1.0f);
}

TEST(Color, ArithmeticIncludesAlpha) {
    const Color c{0.5f, 0.25f, 1.0f, 0.5f};
    EXPECT_EQ(c * 2.0f, Color(1.0f, 0.5f, 2.0f, 1.0f));
    EXPECT_EQ(2.0f * c, c * 2.0f);
    EXPECT_EQ(c / 2.0f, Color(0.25f, 0.125f, 0.5f, 0.25f));
    EXPECT_EQ(c + c, c * 2.0f);
    EXPECT_EQ(c - c, Color::clear);
    // Channel by channel; gray has alpha 1, so alpha stays at 0.5.
    EXPECT_EQ(c * Color::gray, Color(0.25f, 0.125f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace Engine
