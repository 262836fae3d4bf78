/*
 * Checks the shapes a path demonstration draws as gizmos. Drawing into a sink records the shapes
 * in order, so the tests can read them by index: the path's start, the walk forward, the walk back
 * from there, and last the path's closest point to the pointer. That last shape depends on a main
 * camera, so one test supplies a camera and a pointer position and the other leaves them out.
 */
#include "game/templates/path/path_test.h"

#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/gizmo_shape.h"
#include "engine/render/gizmo_sink.h"
#include "engine/runtime/frame_loop.h"
#include "game/templates/path/path.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Templates::Path {
namespace {

using Engine::Color;
using Engine::GizmoShape;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using Kind = Engine::GizmoShape::Kind;

class PathTestTest : public ZeltoGame::Templates::Testing::TemplatesTest {
  protected:
    Engine::Ref<PathTest> MakeTest(float movementDistance, float moveBackDistance) {
        const Engine::Ref<Path> path = MakeObject("Path")->AddBehaviour<Path>();
        // World points are set directly, so the transform plays no part; the path is 3 long with a
        // corner-free point at x = 1.
        path->worldPositions = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
        Engine::Ref<PathTest> test = MakeObject("Path test")->AddBehaviour<PathTest>();
        test->path = path;
        test->movementDistance = movementDistance;
        test->moveBackDistance = moveBackDistance;
        return test;
    }

    static void ExpectSphere(const GizmoShape& shape, Kind kind, Color color, float radius, Vector3 centre) {
        EXPECT_EQ(shape.kind, kind);
        EXPECT_EQ(shape.color, color);
        EXPECT_EQ(shape.radius, radius);
        // For a sphere the shape's first point is its centre.
        EXPECT_PRED_FORMAT3(VectorNear, centre, shape.a, 1e-5f);
    }
};

TEST_F(PathTestTest, ShowsTheWalksAndTheClosestPointToThePointer) {
    // A camera looking straight down at (1.5, 0, 2), the pointer at the middle of the screen.
    const Engine::Ref<Engine::SceneObject> camera =
        MakeObject("Main Camera", {1.5f, 10, 2}, Engine::Quaternion::Euler(90, 0, 0));
    // The tag is what makes this the main camera; the other test has none.
    camera->SetTag("MainCamera");
    camera->AddBehaviour<Engine::Camera>();
    // The middle of the screen puts the pointer's ray on the camera's axis, straight down at (1.5,
    // 0, 2).
    Engine::InputFeed::PointerMove({static_cast<float>(Engine::Screen::width()) / 2.0f,
                                    static_cast<float>(Engine::Screen::height()) / 2.0f});
    driver_.RunFrame();

    const Engine::Ref<PathTest> test = MakeTest(2.5f, 2.0f);
    Engine::GizmoSink sink;
    test->OnDrawGizmos(sink);
    const std::vector<GizmoShape>& shapes = sink.shapes();
    // The tests index into the list next, so a wrong count has to stop them here.
    ASSERT_EQ(shapes.size(), 4u);
    ExpectSphere(shapes[0], Kind::Sphere, Color::red, 0.25f, {0, 0, 0});
    ExpectSphere(shapes[1], Kind::Sphere, Color::green, 0.25f, {2.5f, 0, 0});
    // The walk back begins where the walk forward ended: 2.5 - 2 = 0.5.
    ExpectSphere(shapes[2], Kind::Sphere, Color::magenta, 0.25f, {0.5f, 0, 0});
    // From (1.5, 0, 2) the closest point on the path, which runs along x, is (1.5, 0, 0).
    ExpectSphere(shapes[3], Kind::WireSphere, Color::white, 0.5f, {1.5f, 0, 0});
}

TEST_F(PathTestTest, WithoutAMainCameraThereIsNoPointerRay) {
    // A move of 10 exceeds the path's length of 3, so the walk stops at the last point, and the
    // way back counts from there: 3 - 0.5 = 2.5.
    const Engine::Ref<PathTest> test = MakeTest(10.0f, 0.5f);
    Engine::GizmoSink sink;
    test->OnDrawGizmos(sink);
    const std::vector<GizmoShape>& shapes = sink.shapes();
    ASSERT_EQ(shapes.size(), 3u);
    ExpectSphere(shapes[1], Kind::Sphere, Color::green, 0.25f, {3, 0, 0});
    ExpectSphere(shapes[2], Kind::Sphere, Color::magenta, 0.25f, {2.5f, 0, 0});
}

}  // namespace
}  // namespace ZeltoGame::Templates::Path
