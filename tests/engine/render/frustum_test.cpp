/*
 * Checks the extraction of six view planes from a camera or a matrix, and the box test that uses
 * them to decide what may be in view. A fixture camera with easy numbers lets each expected result
 * be worked out by hand. The tests cover the planes themselves, then boxes given in world space,
 * then boxes placed by a matrix. Planes are a snapshot: a change to the camera shows only in
 * planes taken afterwards.
 */
#include "engine/render/frustum.h"

#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/render_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

using Testing::Near;

/// A square view of 90 degrees from the origin along +z: the side planes are x = +-z and y = +-z,
/// the near and far planes z = 1 and z = 100.
class FrustumTest : public Testing::RenderTest {
  protected:
    FrustumTest() {
        // The square screen gives an aspect of 1, so the 90 degree field of view holds across as
        // well as up and down. With another shape the side planes would no longer be x = +-z.
        Screen::SetSize(500, 500);
        camera_ = SceneObject::Create("Camera")->AddBehaviour<Camera>();
        camera_->fieldOfView = 90.0f;
        camera_->nearClipPlane = 1.0f;
        camera_->farClipPlane = 100.0f;
    }

    Ref<Camera> camera_;
};

TEST_F(FrustumTest, GivesSixPlanesFacingInwardInAFixedOrder) {
    const Frustum::Planes planes = Frustum::PlanesFromCamera(*camera_);
    // The inward normal of the left plane x = -z is (1, 0, 1) scaled to unit length, so both parts
    // are 1/sqrt(2), about 0.707.
    const float half = 1.0f / std::sqrt(2.0f);
    EXPECT_TRUE(Near(planes[0].normal, {half, 0, half}, 1e-6f));   // left
    EXPECT_TRUE(Near(planes[1].normal, {-half, 0, half}, 1e-6f));  // right
    EXPECT_TRUE(Near(planes[2].normal, {0, half, half}, 1e-6f));   // bottom
    EXPECT_TRUE(Near(planes[3].normal, {0, -half, half}, 1e-6f));  // top
    EXPECT_TRUE(Near(planes[4].normal, Vector3::forward, 1e-6f));
    // A point is inside when dot(normal, point) + distance is positive. Here that is z - 1, and
    // for the far plane below it is 100 - z.
    EXPECT_NEAR(planes[4].distance, -1.0f, 1e-6f);
    EXPECT_TRUE(Near(planes[5].normal, Vector3::back, 1e-6f));
    EXPECT_NEAR(planes[5].distance, 100.0f, 1e-4f);
    for (const Plane& plane : planes) {
        EXPECT_TRUE(plane.GetSide({0, 0, 10}));
        EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-6f);
    }
    // At depth 10 the right plane lies at x = 10. For x = 11 the sum is (-11 + 10) * 0.707, about
    // -0.71, so the point is outside.
    EXPECT_FALSE(planes[1].GetSide({11, 0, 10}));
}

TEST_F(FrustumTest, TellsBoxesOutsideOnePlaneFromBoxesThatTouchOrCross) {
    const Frustum::Planes planes = Frustum::PlanesFromCamera(*camera_);
    struct Case {
        const char* what;
        // Built from a centre and a full size, not half extents: a size of 2 reaches 1 to each
        // side of the centre.
        Bounds box;
        bool intersects;
    };
    // The pairs lie close around each limit. A box at x = 11.99 has a corner at x = 10.99, z = 11,
    // just inside x = z, while 12.01 puts that corner at 11.01, outside. At the near plane a box
    // ending at z = 1 counts as touching and one ending at 0.9 does not. In the last case x starts
    // at 120 and z runs from 50 to 150: the corner (120, 150) passes the right plane and z = 50
    // passes the far plane, so neither rejects the box.
    const Case cases[] = {
        {"well inside", {{0, 0, 10}, {1, 1, 1}}, true},
        {"reaching just across the right plane", {{11.99f, 0, 10}, {2, 2, 2}}, true},
        {"just beyond the right plane", {{12.01f, 0, 10}, {2, 2, 2}}, false},
        {"across the left plane", {{-10, 0, 10}, {2, 2, 2}}, true},
        {"beyond the bottom plane", {{0, -20, 10}, {2, 2, 2}}, false},
        {"touching the near plane from in front of the camera", {{0, 0, 0.5f}, {1, 1, 1}}, true},
        {"between the camera and the near plane", {{0, 0, 0.4f}, {1, 1, 1}}, false},
        {"behind the camera", {{0, 0, -5}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, 101}, {1, 1, 1}}, false},
        {"around the whole view", {{0, 0, 50}, {500, 500, 500}}, true},
        {"a point inside", {{1, 1, 5}, {0, 0, 0}}, true},
        // Conservative: outside the view, beyond the far plane where it is wide enough and beside the
        // view where it is near enough, but wholly outside neither plane.
        {"outside, yet outside no single plane", {{125, 0, 100}, {10, 2, 100}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Frustum::IntersectsBox(planes, c.box), c.intersects);
    }
}

TEST_F(FrustumTest, FollowsTheCameraAtTheMomentOfTheCall) {
    const Bounds box({0, 0, 10}, {1, 1, 1});
    EXPECT_TRUE(Frustum::IntersectsBox(Frustum::PlanesFromCamera(*camera_), box));
    // Half a turn about y makes the camera look along -z, which leaves the box at z = 10 behind
    // it.
    camera_->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(Frustum::IntersectsBox(Frustum::PlanesFromCamera(*camera_), box));
    // From z = 20, still looking along -z, the box is 10 units ahead and in view again.
    camera_->transform()->SetPosition({0, 0, 20});
    EXPECT_TRUE(Frustum::IntersectsBox(Frustum::PlanesFromCamera(*camera_), box));
    // The view now ends at z = 15, short of the box, whose nearest face is at z = 10.5.
    camera_->farClipPlane = 5.0f;
    EXPECT_FALSE(Frustum::IntersectsBox(Frustum::PlanesFromCamera(*camera_), box));
}

TEST_F(FrustumTest, TakesTheCamerasPlanesFromItsMatrices) {
    // An off-centre position and a turn about all three axes leave no plane aligned with a world
    // axis, so a swapped axis or sign cannot cancel out.
    camera_->transform()->SetPosition({3, -2, 7});
    camera_->transform()->SetRotation(Quaternion::Euler(20, 130, 5));
    for (const float aspect : {1.0f, 0.5f}) {
        // An aspect of 0.5 gives a 500 by 1000 screen, where the side planes differ from the top
        // and bottom ones.
        Screen::SetSize(500, static_cast<int>(500 / aspect));
        const Frustum::Planes fromCamera = Frustum::PlanesFromCamera(*camera_);
        // The product applies the world-to-camera matrix first and the projection second, which
        // yields planes in world space like those taken from the camera.
        const Frustum::Planes fromMatrix =
            Frustum::PlanesFromMatrix(camera_->projectionMatrix() * camera_->worldToCameraMatrix());
        for (std::size_t i = 0; i < fromCamera.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Near(fromMatrix[i].normal, fromCamera[i].normal, 1e-4f));
            EXPECT_NEAR(fromMatrix[i].distance, fromCamera[i].distance, 1e-3f);
        }
    }
}

TEST_F(FrustumTest, TellsMeshesOutOfViewByTheirBoundsWhereTheyAreDrawn) {
    const Frustum::Planes planes = Frustum::PlanesFromCamera(*camera_);
    const Bounds unit({0, 0, 0}, {1, 1, 1});
    // Its vertices span x from 4.5 to 5.5, so testing only the object's origin would give the
    // wrong answer in the last two cases.
    const Bounds offCentre({5, 0, 0}, {1, 1, 1});  // a mesh whose vertices lie to one side of its origin
    struct Case {
        const char* what;
        Bounds box;
        Matrix4x4 matrix;
        bool intersects;
    };
    // The same scale of 30 along y decides nothing until it is turned: upright, the box spans x
    // from 14.5 to 15.5 and misses the view, but a quarter turn about z makes it span 0 to 30.
    // Scaling by 14 along x moves the near side from 15.5 to 9, inside the edge at depth 10.
    const Case cases[] = {
        {"in front", unit, Matrix4x4::Translate({0, 0, 10}), true},
        {"far to the left", unit, Matrix4x4::Translate({-20, 0, 10}), false},
        {"straddling the right edge", unit, Matrix4x4::Translate({10.4f, 0, 10}), true},
        {"behind the camera", unit, Matrix4x4::Translate({0, 0, -3}), false},
        {"beside the view, long across it", unit,
         Matrix4x4::TRS({15, 0, 10}, Quaternion::identity, {1, 30, 1}), false},
        {"beside the view, turned so that it reaches in", unit,
         Matrix4x4::TRS({15, 0, 10}, Quaternion::Euler(0, 0, 90), {1, 30, 1}), true},
        {"scaled up into the view", unit, Matrix4x4::TRS({16, 0, 10}, Quaternion::identity, {14, 1, 1}),
         true},
        {"its origin in view, its vertices beside it", offCentre, Matrix4x4::Translate({0, 0, 3}), false},
        {"its origin beside the view, its vertices in it", offCentre, Matrix4x4::Translate({-5, 0, 3}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Frustum::IntersectsBox(planes, c.box, c.matrix), c.intersects);
    }
}

}  // namespace
}  // namespace Engine
