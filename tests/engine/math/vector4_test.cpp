/*
 * Checks that four-component vectors follow the same rules as the smaller ones, with w counted
 * like any other component in lengths, dot products and steps.
 */
#include "engine/math/vector4.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(Vector4, NormalizingALengthOfAtMostOneHundredThousandthGivesZero) {
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 0.00001f).Normalized(), Vector4::zero);
    // Each component is under half the limit; the length is taken over all four.
    EXPECT_EQ(Vector4(0.4e-5f, 0.4e-5f, 0.4e-5f, 0.4e-5f).Normalized(), Vector4::zero);  // length 0.8e-5
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, std::nextafter(0.00001f, 1.0f)).Normalized(),
              Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    Vector4 v{2.0f, 0.0f, 0.0f, 0.0f};
    v.Normalize();
    EXPECT_EQ(v, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Vector4, ArithmeticIndexingAndBlends) {
    Vector4 v{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(v[3], 4.0f);
    v[3] = 8.0f;
    // v is now (1, 2, 3, 8), so w gives 8 * 0.5 + 1 = 5.
    EXPECT_EQ(v * 0.5f + Vector4::one, Vector4(1.5f, 2.0f, 2.5f, 5.0f));
    EXPECT_EQ(Vector4::Dot(v, Vector4::one), 14.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::zero, v, 2.0f), v);
    // 16 / 4 = 4, and 4 * 2 gives w = 8.
    EXPECT_EQ(Vector4::Project(v, Vector4(0.0f, 0.0f, 0.0f, 2.0f)), Vector4(0.0f, 0.0f, 0.0f, 8.0f));
    // Projecting on zero gives zero, not a division by zero.
    EXPECT_EQ(Vector4::Project(v, Vector4::zero), Vector4::zero);
    EXPECT_EQ(Vector4::MoveTowards(Vector4::zero, Vector4(0.0f, 0.0f, 0.0f, 10.0f), 4.0f),
              Vector4(0.0f, 0.0f, 0.0f, 4.0f));
}

}  // namespace
}  // namespace Engine
