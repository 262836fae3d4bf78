/*
 * Checks three-component vectors: axes and handedness, exact equality, conversions, normalising,
 * angles, stepping, blending and projection. Inputs are mostly chosen so that the results are
 * exact in floats, which lets EXPECT_EQ compare them without a tolerance. Degenerate inputs, such
 * as a zero vector to project on or a target already reached, must give a defined result and not
 * NaN.
 */
#include "engine/math/vector3.h"

#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

using Testing::VectorNear;

TEST(Vector3, StartsAtZeroAndNamesTheLeftHandedAxes) {
    EXPECT_EQ(Vector3{}, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::forward, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vector3::back, -Vector3::forward);
    EXPECT_EQ(Vector3::left, -Vector3::right);
    EXPECT_EQ(Vector3::down, -Vector3::up);
    EXPECT_EQ(Vector3::one, Vector3(1.0f, 1.0f, 1.0f));
    // Left-handed: right x up = forward (and cyclic).
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    // Swapping the operands negates the product.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

TEST(Vector3, EqualityIsExact) {
    // Floats treat -0 and 0 as equal, so equality must compare values and not bytes.
    EXPECT_EQ(Vector3(-0.0f, 0.0f, 0.0f), Vector3::zero);
    // The neighbouring float of 3 already counts as different; tests that need slack use
    // VectorNear instead.
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, std::nextafter(3.0f, 4.0f)));
}

TEST(Vector3, ArithmeticAndIndexing) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(v - Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(v * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * v, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.0f, -1.0f)), Vector3(2.0f, 0.0f, -3.0f));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7.0f;
    EXPECT_EQ(v, Vector3(1.0f, 7.0f, 3.0f));
    // (1, 7, 3) becomes (2, 8, 4) and then (4, 16, 8), which shows that both operators change v
    // itself.
    v += Vector3::one;
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(4.0f, 16.0f, 8.0f));
    // 4 - 10 + 18 = 12.
    EXPECT_EQ(Vector3::Dot(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, -5.0f, 6.0f)), 12.0f);
    EXPECT_EQ(Vector3(3.0f, 4.0f, 12.0f).Magnitude(), 13.0f);
    // The difference is (3, 4, 12), whose squares add up to 169.
    EXPECT_EQ(Vector3::Distance(Vector3(1.0f, 1.0f, 1.0f), Vector3(4.0f, 5.0f, 13.0f)), 13.0f);
}

TEST(Vector3, ConvertsToAndFromTwoAndFourComponents) {
    EXPECT_EQ(Vector2(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f));
    // A missing z becomes 0; the other way round, z is dropped.
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f), 5.0f), Vector3(1.0f, 2.0f, 5.0f));
    EXPECT_EQ(Vector3(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f), 1.0f), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
}

// One row of the table below. The name appears in the failure trace, and becomesZero selects which
// checks apply to the result.
struct NormalizeCase {
    const char* name = "";
    Vector3 v;
    bool becomesZero = false;
};

TEST(Vector3, NormalizingALengthOfAtMostOneHundredThousandthGivesZero) {
    const float threshold = 0.00001f;
    // The rows sit on both sides of the limit, along an axis and on a diagonal, where the length
    // decides and not a component. The large row has a squared length of 2.5e31, still below the
    // float maximum of about 3.4e38.
    const NormalizeCase cases[] = {
        {"zero", Vector3::zero, true},
        {"exactly 1e-5 on x", {threshold, 0.0f, 0.0f}, true},
        {"just above 1e-5 on x", {std::nextafter(threshold, 1.0f), 0.0f, 0.0f}, false},
        {"just below 1e-5 on z", {0.0f, 0.0f, -std::nextafter(threshold, 0.0f)}, true},
        {"diagonal of length 0.87e-5", {0.5e-5f, 0.5e-5f, 0.5e-5f}, true},
        {"diagonal of length 1.04e-5", {0.6e-5f, 0.6e-5f, 0.6e-5f}, false},
        {"large", {3e15f, 0.0f, 4e15f}, false},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 normalized = c.v.Normalized();
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        // The copying and the in-place form must agree exactly, also on which lengths become zero.
        EXPECT_EQ(inPlace, normalized);
        if (c.becomesZero) {
            EXPECT_EQ(normalized, Vector3::zero) << Testing::Show(normalized);
        } else {
            EXPECT_NEAR(normalized.Magnitude(), 1.0f, 1e-6f) << Testing::Show(normalized);
            // Unit length alone would accept a flipped vector; a positive dot product rules that
            // out.
            EXPECT_GT(Vector3::Dot(normalized, c.v), 0.0f);
        }
    }
}

TEST(Vector3, AngleIsUnsignedAndSignedAngleFollowsTheAxis) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, -2.0f, -3.0f)), 180.0f);
    // Parallel vectors whose normalised dot rounds above 1 still give 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3(0.3f, 0.7f, 0.9f), Vector3(0.3f, 0.7f, 0.9f) * 3.0f), 0.0f);
    // With no direction to measure from, the angle is 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::forward), 0.0f);
    // A positive angle about up turns forward towards right (clockwise seen from above).
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // Reversing the axis reverses the sign, just as swapping right for left does above.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f);
}

TEST(Vector3, MoveTowardsStopsOnTheTarget) {
    const Vector3 start{1.0f, 0.0f, 0.0f};
    const Vector3 target{1.0f, 0.0f, 10.0f};
    // The third argument is a distance, not a fraction: 4 of the 10 units.
    EXPECT_EQ(Vector3::MoveTowards(start, target, 4.0f), Vector3(1.0f, 0.0f, 4.0f));
    EXPECT_EQ(Vector3::MoveTowards(start, target, 10.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(start, target, 50.0f), target);
    // Start and target coincide, so dividing by their distance would give NaN; the target must
    // come back unchanged.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f), target);
    // A negative step moves away from the target: z goes from 0 to -2.
    EXPECT_EQ(Vector3::MoveTowards(start, target, -2.0f), Vector3(1.0f, 0.0f, -2.0f));
}

TEST(Vector3, LerpClampsTAndLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 10.0f, -4.0f};
    const Vector3 b{4.0f, 20.0f, 4.0f};
    // A quarter of the difference (4, 10, 8) is (1, 2.5, 2), added to a.
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(1.0f, 12.5f, -2.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    // One and a half times the difference is (6, 15, 12), which lands beyond b.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(6.0f, 25.0f, 8.0f));
}

TEST(Vector3, ProjectionsReflectionAndClampMagnitude) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // dot / squared length is 8 / 4 = 2, and 2 * (0, 2, 0) gives y = 4, so the vector projected on
    // need not be unit length.
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(3.0f, 0.0f, 5.0f));
    // The projection on a zero normal is zero, so nothing is taken away from v.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.5f), Vector3::up), Vector3(1.0f, 1.0f, 0.5f));
    // The length is 5, so the result is about (0, 1.2, 1.6); these are not exact in floats, hence
    // the tolerance.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0.0f, 3.0f, 4.0f) / 5.0f * 2.0f,
                        Vector3::ClampMagnitude(Vector3(0.0f, 3.0f, 4.0f), 2.0f), 1e-6f);
    // v is about 7.07 long, under the limit, and must come back exactly as it was.
    EXPECT_EQ(Vector3::ClampMagnitude(v, 100.0f), v);
    // Each component is chosen on its own, so the result may equal neither input.
    EXPECT_EQ(Vector3::Min(Vector3(1.0f, 5.0f, -2.0f), Vector3(3.0f, 2.0f, -1.0f)),
              Vector3(1.0f, 2.0f, -2.0f));
    EXPECT_EQ(Vector3::Max(Vector3(1.0f, 5.0f, -2.0f), Vector3(3.0f, 2.0f, -1.0f)),
              Vector3(3.0f, 5.0f, -1.0f));
}

}  // namespace
}  // namespace Engine
