/*
 * Checks a spline that is addressed by a place from 0 to 1 and travelled by world distance. Tests
 * build one through Road, or load one from a scene file, then ask Length, Travel and Evaluate; a
 * place returned by Travel is fed back into Evaluate to get a position and an up vector. Points
 * are local to the spline's object, so its pose and scale count in the results. Engine and log
 * state are reset before each test by the hook registered at start-up.
 */
#include "engine/services/spline.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services_module.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/support/test_resets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Engine {
namespace {

using ::testing::HasSubstr;

// Every test of this program starts from an empty engine (the installed modules' state included).
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    ResetForTests();
    Log::ResetForTests();
});

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class SplineTest : public ::testing::Test {
  protected:
    SplineTest() { InstallModule<ServicesModule>(); }

    // Puts a spline on a new object at the default pose, so its points are also world positions
    // until a test moves the transform.
    Ref<Spline> Road(std::vector<Vector3> points) {
        Ref<Spline> spline = SceneObject::Create("Road")->AddBehaviour<Spline>();
        spline->points = std::move(points);
        return spline;
    }
};

TEST_F(SplineTest, TravelsByDistanceAlongAStraightRoad) {
    const Ref<Spline> road = Road({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_FLOAT_EQ(road->Length(), 20.0f);
    struct Case {
        double from;
        float distance;
        double reached;
    };
    // A place is a share of the length, so the expected value is from + distance / 20. From 0.25,
    // half a unit gives 0.25 + 0.5 / 20 = 0.275; from 0.5, going back 2 gives 0.5 - 0.1 = 0.4.
    const Case cases[] = {
        {0.0, 5.0f, 0.25}, {0.25, 0.5f, 0.275}, {0.5, -2.0f, 0.4}, {0.9, 5.0f, 1.0},  // past the end: clamped
        {1.0, 1.0f, 1.0},  {0.1, -5.0f, 0.0},  // before the start: clamped
        {0.3, 0.0f, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(road->Travel(c.from, c.distance), c.reached, 1e-9);
    }
    const SplineSample quarter = road->Evaluate(0.25);
    ExpectNear(quarter.position, {0, 0, 5}, 1e-5f);
    ExpectNear(quarter.up, Vector3::up, 1e-6f);
    ExpectNear(road->Evaluate(1.0).position, {0, 0, 20}, 1e-5f);
    // Evaluate clamps places outside 0 to 1 to the nearer end, as Travel does with its result.
    ExpectNear(road->Evaluate(7.0).position, {0, 0, 20}, 1e-5f);
    ExpectNear(road->Evaluate(-1.0).position, {0, 0, 0}, 1e-5f);
}

TEST_F(SplineTest, MeasuresACurvedRoadByArcLength) {
    // A quarter circle of radius 10 about the origin, from (10, 0, 0) to (0, 0, 10).
    std::vector<Vector3> points;
    constexpr int Count = 9;
    for (int i = 0; i < Count; ++i) {
        // Dividing by Count - 1 puts the last point exactly at the quarter turn: nine points make
        // eight spans of 11.25 degrees.
        const float angle = Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(Count - 1);
        points.push_back({10.0f * Mathf::Cos(angle), 0.0f, 10.0f * Mathf::Sin(angle)});
    }
    const Ref<Spline> road = Road(points);
    const float arc = Mathf::PI * 5.0f;
    EXPECT_NEAR(road->Length(), arc, arc * 0.002f);

    // Steps of equal distance stay on the circle and a step's chord is its distance.
    double place = 0.0;
    Vector3 previous = road->Evaluate(place).position;
    // Fifteen steps of 1 stay short of the arc's length of about 15.708, so no step here is
    // clamped at the end.
    for (int step = 0; step < 15; ++step) {
        SCOPED_TRACE(step);
        place = road->Travel(place, 1.0f);
        const SplineSample sample = road->Evaluate(place);
        // The circle is centred on the origin, so the distance from the origin is the radius.
        EXPECT_NEAR(sample.position.Magnitude(), 10.0f, 0.05f);
        // An arc of 1 on radius 10 has a chord of 20 * sin(0.05), about 0.9996, well inside the
        // tolerance.
        EXPECT_NEAR(Vector3::Distance(previous, sample.position), 1.0f, 0.01f);
        ExpectNear(sample.up, Vector3::up, 1e-5f);
        previous = sample.position;
    }
    // About 0.7 of the road is left, so travelling 5 must clamp to exactly 1.0 rather than come
    // close to it.
    place = road->Travel(place, 5.0f);
    EXPECT_EQ(place, 1.0);
    ExpectNear(road->Evaluate(place).position, {0, 0, 10}, 1e-4f);
}

TEST_F(SplineTest, PutsUpAtRightAnglesToASlope) {
    const Ref<Spline> ramp = Road({{0, 0, 0}, {0, 10, 10}});
    const SplineSample middle = ramp->Evaluate(0.5);
    ExpectNear(middle.position, {0, 5, 5}, 1e-4f);
    // The ramp runs along (0, 1, 1). Taking that part out of the up axis leaves (0, 1, -1), which
    // is then normalised.
    ExpectNear(middle.up, Vector3{0, 1, -1}.Normalized(), 1e-5f);
    // Straight up the object's own up axis.
    const Ref<Spline> shaft = Road({{0, 0, 0}, {0, 10, 0}});
    // Here the road is parallel to up, so removing the part along the road would leave a zero
    // vector. A fixed direction is expected instead.
    ExpectNear(shaft->Evaluate(0.5).up, Vector3::back, 1e-5f);
}

TEST_F(SplineTest, FollowsItsObjectsPoseAndItsPoints) {
    const Ref<Spline> road = Road({{0, 0, 0}, {0, 0, 10}});
    const Ref<Transform> pose = road->transform();
    pose->SetPosition({5, 1, 0});
    pose->SetRotation(Quaternion::Euler(0, 90, 0));  // local +z runs along world +x
    pose->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(road->Length(), 20.0f, 1e-4f);
    // The local midpoint (0, 0, 5) is scaled to 10, turned onto world +x and moved by (5, 1, 0),
    // which gives (15, 1, 0).
    ExpectNear(road->Evaluate(0.5).position, {15, 1, 0}, 1e-4f);
    // Points are written directly, with no call to announce it, so the next Length has to notice
    // the change: 20 local units at scale 2 make 40.
    road->points.push_back({0, 0, 20});
    EXPECT_NEAR(road->Length(), 40.0f, 1e-4f);
}

TEST_F(SplineTest, HandlesRoadsWithoutLengthAndDistancesThatAreNoNumber) {
    const Ref<Spline> road = Road({{0, 0, 0}, {0, 0, 10}});
    // A distance that is NaN or infinite leaves the place as it was, while a place that is NaN
    // becomes the start.
    EXPECT_EQ(road->Travel(0.4, std::numeric_limits<float>::quiet_NaN()), 0.4);
    EXPECT_EQ(road->Travel(0.4, std::numeric_limits<float>::infinity()), 0.4);
    EXPECT_EQ(road->Travel(std::nan(""), 0.0f), 0.0);

    const Ref<Spline> point = Road({{1, 2, 3}});
    EXPECT_EQ(point->Length(), 0.0f);
    // With no length to divide by, a positive distance goes straight to the end and a zero
    // distance stays put.
    EXPECT_EQ(point->Travel(0.0, 1.0f), 1.0);
    EXPECT_EQ(point->Travel(0.0, 0.0f), 0.0);
    ExpectNear(point->Evaluate(0.5).position, {1, 2, 3}, 0.0f);
    const Ref<Spline> empty = Road({});
    empty->transform()->SetPosition({4, 0, 0});
    // Without points the spline falls back to its object's position and the plain up axis.
    ExpectNear(empty->Evaluate(0.5).position, {4, 0, 0}, 0.0f);
    ExpectNear(empty->Evaluate(0.5).up, Vector3::up, 0.0f);
}

TEST_F(SplineTest, LoadsItsPointsFromASceneFileAndRefusesFewerThanTwo) {
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_services");
    (void)SceneManager::LoadSceneAsync("scenes/road");
    // The load finishes within a frame, so the scene's objects can be looked up only after this
    // call.
    RunFrame(0.1f);
    const Ref<Spline> road = FindFirstActive<Spline>();
    // Stops the test here when nothing was found, before road is dereferenced.
    ASSERT_TRUE(road);
    EXPECT_EQ(road->points.size(), 3U);
    ExpectNear(road->Evaluate(0.5).position, {0, 0, 15}, 1e-4f);

    const AsyncOperation broken = SceneManager::LoadSceneAsync("scenes/short_road");
    // A failed load does not throw here; the operation reports it once the frame has run.
    RunFrame(0.1f);
    EXPECT_FALSE(broken.succeeded());
    EXPECT_THAT(broken.error(), HasSubstr("/Road: Spline.points: a spline needs at least two points"));
}

}  // namespace
}  // namespace Engine
