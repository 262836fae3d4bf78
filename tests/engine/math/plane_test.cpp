/*
 * Tests Plane, which keeps a unit normal and a distance such that dot(normal, p) + distance is the
 * signed distance of p. GoogleTest builds a fresh fixture for each test, so flipping the plane in
 * one does not affect another. Distances, sides and raycasts are worked out against that one
 * plane, and the other ways of setting a plane up are checked at the end.
 */
#include "engine/math/plane.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::VectorNear;

// The horizontal plane y = 2, facing up.
class PlaneAtHeightTwo : public testing::Test {
  protected:
    // The normal is given with length 5 and must be normalised first. The distance is then
    // -dot((0, 1, 0), (7, 2, -3)) = -2; x and z of the point drop out.
    Plane plane_{Vector3(0.0f, 5.0f, 0.0f), Vector3(7.0f, 2.0f, -3.0f)};
};

TEST_F(PlaneAtHeightTwo, NormalisesItsNormalAndMeasuresSignedDistances) {
    EXPECT_EQ(plane_.normal, Vector3::up);
    EXPECT_EQ(plane_.distance, -2.0f);
    EXPECT_EQ(plane_.GetDistanceToPoint(Vector3(1.0f, 5.0f, 1.0f)), 3.0f);
    EXPECT_EQ(plane_.GetDistanceToPoint(Vector3(1.0f, -1.0f, 1.0f)), -3.0f);
    EXPECT_EQ(plane_.ClosestPointOnPlane(Vector3(1.0f, 5.0f, -4.0f)), Vector3(1.0f, 2.0f, -4.0f));
    EXPECT_EQ(plane_, Plane(Vector3::up, -2.0f));
}

TEST_F(PlaneAtHeightTwo, APointOnThePlaneCountsAsTheNegativeSide) {
    const Vector3 above{0.0f, 3.0f, 0.0f};
    const Vector3 on{0.0f, 2.0f, 0.0f};
    const Vector3 below{0.0f, 1.0f, 0.0f};
    EXPECT_TRUE(plane_.GetSide(above));
    EXPECT_FALSE(plane_.GetSide(on));
    EXPECT_FALSE(plane_.GetSide(below));
    EXPECT_TRUE(plane_.SameSide(on, below));
    EXPECT_TRUE(plane_.SameSide(on, on));
    EXPECT_FALSE(plane_.SameSide(on, above));
    EXPECT_TRUE(plane_.SameSide(above, Vector3(5.0f, 9.0f, 5.0f)));
}

// `enter` is checked for misses too, since Raycast writes it in both cases.
struct RaycastCase {
    const char* name = "";
    Ray ray;
    bool hit = false;
    float enter = 0.0f;
};

TEST_F(PlaneAtHeightTwo, RaycastReportsTheCrossingAlongTheRay) {
    // `enter` is a distance, not a multiple of the direction given: upwards from y = -1 it is 3,
    // although the direction has length 6. The slanted direction has length 5 and falls 0.6 per
    // unit, so a drop of 3 takes 5 units. A crossing behind the origin is a miss but still reports
    // its negative distance.
    const RaycastCase cases[] = {
        {"straight down from above", Ray(Vector3(0.0f, 10.0f, 0.0f), Vector3::down), true, 8.0f},
        {"up from below, unnormalised direction", Ray(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 6.0f, 0.0f)),
         true, 3.0f},
        {"slanted", Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -3.0f, 4.0f)), true, 5.0f},
        {"pointing away: the crossing is behind", Ray(Vector3(0.0f, 10.0f, 0.0f), Vector3::up), false, -8.0f},
        {"origin on the plane", Ray(Vector3(0.0f, 2.0f, 0.0f), Vector3::down), false, 0.0f},
        {"parallel above", Ray(Vector3(0.0f, 3.0f, 0.0f), Vector3::forward), false, 0.0f},
        {"parallel inside the plane", Ray(Vector3(0.0f, 2.0f, 0.0f), Vector3::right), false, 0.0f},
        {"zero direction", Ray(Vector3(0.0f, 3.0f, 0.0f), Vector3::zero), false, 0.0f},
    };
    for (const RaycastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no row expects, so a Raycast that forgets to write `enter` is caught.
        float enter = 123.0f;
        EXPECT_EQ(plane_.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

TEST_F(PlaneAtHeightTwo, ANearlyParallelRayStillHitsFarAway) {
    // The ray falls about 0.001 per unit and has to fall 1, so it crosses after about 1000 units.
    // The test for parallel rays must be tight enough to let this slope through.
    const Ray ray{Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -0.001f, 1.0f)};
    float enter = 0.0f;
    EXPECT_TRUE(plane_.Raycast(ray, enter));
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0.0f, 2.0f, 1000.0f), ray.GetPoint(enter), 0.01f);
}

TEST_F(PlaneAtHeightTwo, FlippingKeepsThePointsAndSwapsTheSides) {
    const Plane flipped = plane_.flipped();
    EXPECT_EQ(flipped.normal, Vector3::down);
    EXPECT_EQ(flipped.GetDistanceToPoint(Vector3(0.0f, 2.0f, 9.0f)), 0.0f);
    EXPECT_TRUE(flipped.GetSide(Vector3(0.0f, 0.0f, 0.0f)));
    // Would also fail if flipped() had changed plane_ itself, as Flip would then turn it back.
    plane_.Flip();
    EXPECT_EQ(plane_, flipped);
}

TEST(Plane, ThreePointsGiveTheNormalOfTheirCrossProduct) {
    // The edges from the first point are (0, 0, 1) and (1, 0, 0), and their cross product is (0,
    // 1, 0). Swapping the last two points, as below, reverses it.
    const Plane plane{Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 1.0f), Vector3(1.0f, 1.0f, 0.0f)};
    EXPECT_EQ(plane.normal, Vector3::up);
    EXPECT_EQ(plane.distance, -1.0f);
    Plane reversed;
    reversed.Set3Points(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(reversed.normal, Vector3::down);
    Plane moved;
    // The normal is normalised before the distance is taken, giving -4 rather than -12.
    moved.SetNormalAndPosition(Vector3::forward * 3.0f, Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(moved.distance, -4.0f);
}

}  // namespace
}  // namespace Engine
