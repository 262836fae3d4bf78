/*
 * Checks that a ray keeps its direction at unit length, so GetPoint takes a distance, and that a
 * direction too short to normalise becomes zero.
 */
#include "engine/math/ray.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Ray, NormalisesItsDirection) {
    const Ray ray{Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 4.0f)};
    EXPECT_EQ(ray.direction, Vector3::forward);
    // z is 3 + 2.5 = 5.5.
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1.0f, 2.0f, 5.5f));
    EXPECT_EQ(ray.GetPoint(-1.0f), Vector3(1.0f, 2.0f, 2.0f));
    EXPECT_EQ(Ray(Vector3::zero, Vector3(0.0f, 0.00001f, 0.0f)).direction, Vector3::zero);
    EXPECT_EQ(Ray{}.origin, Vector3::zero);
    EXPECT_EQ(Ray{}.direction, Vector3::zero);
}

}  // namespace
}  // namespace Engine
