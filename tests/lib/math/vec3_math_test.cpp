/*
 * Checks the Vec3Math geometry on inputs whose answers can be worked out by hand: ray and plane
 * meetings, view cones, Bezier curves, closest points and perpendicular vectors. Computed points
 * mostly go through ExpectNear, while exact comparison is kept for results that involve no
 * rounding. The last test needs scene objects, because FindClosest measures to behaviours placed
 * in the world.
 */
#include "lib/math/vec3_math.h"

#include "engine/scene/scene_object.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ZeltoLib::Math {
namespace {

using Engine::Ray;
using Engine::Vector3;

// Compares by component, so a failure names the axis, and prints the whole vector beside it.
void ExpectNear(Vector3 got, Vector3 expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-5) << "got " << ::testing::PrintToString(got);
    EXPECT_NEAR(got.y, expected.y, 1e-5) << "got " << ::testing::PrintToString(got);
    EXPECT_NEAR(got.z, expected.z, 1e-5) << "got " << ::testing::PrintToString(got);
}

TEST(Vec3Math, RaysMeetAxisPlanesAheadOrBehind) {
    const Ray ray({0, 10, 0}, {0, -1, 1});
    ExpectNear(Vec3Math::RayToPointAtY(ray, 0), {0, 0, 10});
    // The plane y = 20 lies behind the start. Reaching it takes -10 times the direction (0, -1,
    // 1), which also puts z at -10: the ray is treated as a full line.
    ExpectNear(Vec3Math::RayToPointAtY(ray, 20), {0, 20, -10});
    ExpectNear(Vec3Math::RayToPointAtZ(ray, 4), {0, 6, 4});
    ExpectNear(Vec3Math::RayToPointAtX(Ray({1, 0, 0}, {1, 1, 0}), 3), {3, 2, 0});
    // This ray runs along y = 1 and never meets y = 0. The result is a non-finite point, not an
    // error, so callers have to test for it.
    EXPECT_FALSE(std::isfinite(Vec3Math::RayToPointAtY(Ray({1, 1, 0}, {1, 0, 0}), 0).x));
}

TEST(Vec3Math, FieldOfVision) {
    struct Case {
        const char* name;
        Vector3 target;
        float halfAngle;
        float width;
        bool inside;
    };
    // The viewer stands at the origin and looks along +z. The edge of the cone is outside: (1, 0,
    // 1) lies at exactly 45 degrees and fails, (0.99, 0, 1) at about 44.7 passes. The side point
    // (1, 0, 0.5) lies at about 63 degrees, so with a half angle of 30 it passes only through the
    // width of 5.
    const Case cases[] = {
        {"straight ahead", {0, 0, 5}, 30, 0, true},
        {"beside", {5, 0, 0.1f}, 30, 0, false},
        {"on the edge of a 45 degree cone", {1, 0, 1}, 45, 0, false},
        {"just inside it", {0.99f, 0, 1}, 45, 0, true},
        {"widened cone takes a side point", {1, 0, 0.5f}, 30, 5, true},
        {"behind is outside even when widened", {0.1f, 0, -0.5f}, 80, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vec3Math::IsInsideFieldOfVision({0, 0, 0}, {0, 0, 1}, c.target, c.halfAngle, c.width),
                  c.inside);
    }
}

TEST(Vec3Math, CubicBezier) {
    const Vector3 a(0, 0, 0);
    const Vector3 ha(0, 1, 0);
    const Vector3 b(1, 0, 0);
    const Vector3 hb(1, 1, 0);
    ExpectNear(Vec3Math::CalculateBezier(a, ha, b, hb, 0), a);
    ExpectNear(Vec3Math::CalculateBezier(a, ha, b, hb, 1), b);
    // At 0.5 the weights of point, handle, handle, point are 1/8, 3/8, 3/8, 1/8. So x = 3/8 + 1/8
    // = 0.5 and y = 3/8 + 3/8 = 0.75. Each handle is passed right after its own end point.
    ExpectNear(Vec3Math::CalculateBezier(a, ha, b, hb, 0.5f), {0.5f, 0.75f, 0});
}

TEST(Vec3Math, ClosestPoints) {
    struct Case {
        const char* name;
        Vector3 point;
        Vector3 expected;
    };
    const Vector3 p1(0, 0, 0);
    const Vector3 p2(10, 0, 0);
    const Case cases[] = {
        {"between the ends", {4, 3, 0}, {4, 0, 0}},
        {"beyond p2", {12, 1, 0}, p2},
        {"exactly over p1", {0, 5, 0}, p1},
        {"before p1", {-3, 0, 0}, p1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Vec3Math::GetClosestPointOnLineSegment(c.point, p1, p2), c.expected);
    }
    // The same point as in "beyond p2", but the infinite line does not clamp: x stays 12 instead
    // of 10.
    ExpectNear(Vec3Math::GetClosestPointOnLine({12, 1, 0}, p1, p2), {12, 0, 0});
    // A segment of length zero has no direction to project on. The answer is its one point, not
    // NaN.
    EXPECT_EQ(Vec3Math::GetClosestPointOnLineSegment({1, 2, 3}, {5, 5, 5}, {5, 5, 5}), Vector3(5, 5, 5));
}

TEST(Vec3Math, ClosestPointOnAPath) {
    // Starts at a value that no call here should return, so the -1 below must have been written by
    // the call.
    int index = 7;
    const std::vector<Vector3> one = {{1, 1, 1}};
    // One point makes no segment, so the result is the zero vector with index -1.
    EXPECT_EQ(Vec3Math::GetClosestPointOnPath({0, 0, 0}, one, index), Vector3());
    EXPECT_EQ(index, -1);

    const std::vector<Vector3> path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // Segment 1 runs up at x = 10 and is 2 away, while the nearest point of segment 0 is its end
    // (10, 0, 0), more than 5 away.
    ExpectNear(Vec3Math::GetClosestPointOnPath({12, 5, 0}, path, index), {10, 5, 0});
    EXPECT_EQ(index, 1);
    // The shared corner of segments 0 and 1 reports the first.
    ExpectNear(Vec3Math::GetClosestPointOnPath({12, -2, 0}, path, index), {10, 0, 0});
    EXPECT_EQ(index, 0);
}

TEST(Vec3Math, OrthogonalIsNeverZeroForAVectorThatIsNot) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, -1, 0}},
        {{0, 1, 0}, {0, 0, 1}},
        // Mended: signed comparisons gave (0, 0, 0) here.
        {{0, 0, -1}, {0, 1, 0}},
        {{0, 0, 1}, {0, -1, 0}},
        {{-2, 0, -1}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        const Vector3 got = Vec3Math::GetOrthogonal(c.input);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(Vector3::Dot(got, c.input), 0.0f);
    }
    // Negative and tied components are the hard inputs for choosing an axis. No particular
    // perpendicular is expected here, just one that is not zero and is at a right angle up to
    // rounding.
    for (const Vector3 v :
         {Vector3(0, 0, -5), Vector3(-3, 0.5f, -3), Vector3(0.1f, -7, -0.2f), Vector3(-1, -1, -1)}) {
        SCOPED_TRACE(::testing::PrintToString(v));
        const Vector3 got = Vec3Math::GetOrthogonal(v);
        EXPECT_GT(got.SqrMagnitude(), 0.0f);
        EXPECT_NEAR(Vector3::Dot(got, v), 0.0, 1e-6);
    }
}

// Empty on purpose: it gives FindClosest a behaviour type to search, and the position comes from
// the object it sits on.
class Marker final : public Engine::Behaviour {};

TEST(Vec3Math, FindClosestTakesTheNearestWhateverTheOrder) {
    const auto place = [](Vector3 position) {
        const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("marker");
        object->transform()->SetPosition(position);
        return object->AddBehaviour<Marker>();
    };
    const Engine::Ref<Marker> far = place({10, 0, 0});
    const Engine::Ref<Marker> near = place({2, 0, 0});
    // As far from the origin as `near`, 2 units, but on the other side. Of two equally close
    // behaviours the earlier in the list wins, so swapping their order changes the answer.
    const Engine::Ref<Marker> tie = place({-2, 0, 0});
    EXPECT_EQ(Vec3Math::FindClosest({0, 0, 0}, std::vector{far, near, tie}), near);
    EXPECT_EQ(Vec3Math::FindClosest({0, 0, 0}, std::vector{tie, far, near}), tie);
    // An empty list gives an empty Ref. The element type is spelled out because there is no
    // element to deduce it from.
    EXPECT_FALSE(Vec3Math::FindClosest({0, 0, 0}, std::vector<Engine::Ref<Marker>>{}));
}

}  // namespace
}  // namespace ZeltoLib::Math
