/*
 * Checks the camera's mapping between world, viewport and screen, its matrices, its culling mask,
 * the choice of the main camera and the refusal of bad scene settings. The fixture sets the screen
 * size, from which the camera takes its aspect, and gives the camera a turned pose. InView then
 * serves as an independent reference: it works out a point in camera axes from the transform
 * alone, and the mapping tests hold the camera's answers against it.
 */
#include "engine/render/camera.h"

#include "engine/assets/resources.h"
#include "engine/input/screen.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/render_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {
namespace {

using Testing::Near;

class CameraTest : public Testing::RenderTest {
  protected:
    CameraTest() {
        // Twice as high as wide gives an aspect of 0.5, so sideways slopes come out at half the
        // upward ones.
        Screen::SetSize(400, 800);
        object_ = SceneObject::Create("Main Camera");
        object_->transform()->SetPositionAndRotation({1, 2, -10}, Quaternion::Euler(10, 20, 0));
        camera_ = object_->AddBehaviour<Camera>();
    }

    /// The point in the camera's own axes (x right, y up, z forward).
    [[nodiscard]] Vector3 InView(Vector3 world) const {
        // The position comes off first and the rotation is undone after; the other way round would
        // turn the point about the world's origin.
        return Quaternion::Inverse(object_->transform()->rotation()) *
               (world - object_->transform()->position());
    }

    Ref<SceneObject> object_;
    Ref<Camera> camera_;
};

TEST_F(CameraTest, CastsRaysThroughTheScreenCentreAndCornersThatMapBackToThePixel) {
    const double slope = std::tan(30.0 * 3.14159265358979 / 180.0);  // half of the 60 degree view
    struct Case {
        Vector3 pixel;
        double right;  // the ray's sideways and upward slope in view axes
        double up;
    };
    // Pixels count from the lower left corner. For (100, 600), x lies halfway from the centre to
    // the left edge and y halfway to the top: -0.5 x 0.5 x slope is the sideways part, and 0.5 x
    // slope the upward one.
    const Case cases[] = {
        {{200, 400, 0}, 0.0, 0.0},           {{0, 0, 0}, -slope * 0.5, -slope},
        {{400, 0, 0}, slope * 0.5, -slope},  {{0, 800, 0}, -slope * 0.5, slope},
        {{400, 800, 0}, slope * 0.5, slope}, {{100, 600, 0}, -slope * 0.25, slope * 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
        const Ray ray = camera_->ScreenPointToRay(c.pixel);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-6f);
        // InView takes points, so the direction is added to the camera's position, which InView
        // subtracts again.
        const Vector3 direction = InView(object_->transform()->position() + ray.direction);
        EXPECT_NEAR(direction.x / direction.z, c.right, 1e-5);
        EXPECT_NEAR(direction.y / direction.z, c.up, 1e-5);
        EXPECT_NEAR(InView(ray.origin).z, 0.3f, 1e-5f);  // it starts on the near plane

        const Vector3 far = ray.GetPoint(25.0f);
        const Vector3 back = camera_->WorldToScreenPoint(far);
        EXPECT_NEAR(back.x, c.pixel.x, 2e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 2e-3f);
        // The third screen coordinate is depth along the camera's forward axis, not the distance
        // of 25 along the ray.
        EXPECT_NEAR(back.z, InView(far).z, 1e-4f);
    }
}

TEST_F(CameraTest, MapsViewportPointsBothWaysAsItsMatricesDo) {
    const Vector3 ahead = object_->transform()->position() + object_->transform()->forward() * 12.0f;
    EXPECT_TRUE(Near(camera_->WorldToViewportPoint(ahead), {0.5f, 0.5f, 12.0f}, 1e-5f));
    EXPECT_TRUE(Near(camera_->WorldToScreenPoint(ahead), {200.0f, 400.0f, 12.0f}, 1e-3f));

    // The last point lies outside the view on both axes, so the mapping must not clamp to 0 and 1.
    const Vector3 points[] = {{0.25f, 0.9f, 3.0f}, {1.0f, 0.0f, 50.0f}, {-0.5f, 1.5f, 0.5f}};
    const Matrix4x4 viewProjection = camera_->projectionMatrix() * camera_->worldToCameraMatrix();
    for (const Vector3 viewport : points) {
        SCOPED_TRACE(testing::Message() << viewport.x << ", " << viewport.y << ", " << viewport.z);
        const Vector3 world = camera_->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(InView(world).z, viewport.z, 1e-4f);
        EXPECT_TRUE(Near(camera_->WorldToViewportPoint(world), viewport, 1e-4f));
        // What a backend computes from the matrices lands on the same viewport point.
        const Vector4 clip = viewProjection * Vector4(world, 1.0f);
        // Dividing by w gives a range of -1 to 1 across the view, moved here to 0 to 1: 0 becomes
        // 0.5, the centre. The w value itself is the depth in front of the camera.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    }
    // Behind the camera the depth is negative.
    EXPECT_LT(
        camera_->WorldToViewportPoint(object_->transform()->position() - object_->transform()->forward()).z,
        0.0f);
}

TEST_F(CameraTest, SeesFrontFacesWoundClockwiseOnTheScreen) {
    // A backend that culls back faces relies on it (docs/rendering.md).
    object_->transform()->SetPositionAndRotation({0, 0, -5}, Quaternion::identity);
    const Ref<Mesh> quad = Mesh::Primitive(PrimitiveType::Quad);  // facing the camera
    const std::vector<int>& triangles = quad->GetTriangles(0);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const auto screen = [&](std::size_t k) {
            return camera_->WorldToScreenPoint(quad->vertices()[static_cast<std::size_t>(triangles[i + k])]);
        };
        const Vector3 a = screen(0);
        const Vector3 b = screen(1);
        const Vector3 c = screen(2);
        // Twice the triangle's area with a sign. With y pointing up, (0, 0), (0, 1), (1, 0) gives
        // 0 x 0 - 1 x 1 = -1, so clockwise is negative.
        const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(signedArea, 0.0f) << "triangle " << i / 3;
    }
}

TEST_F(CameraTest, FollowsTheScreenSizeForItsAspect) {
    EXPECT_EQ(camera_->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera_->aspect(), 0.5f);
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera_->aspect(), 2.0f);
    // At depth 1 the upper right corner sits at half the view's width and height, so x / y is the
    // aspect.
    const Vector3 corner = camera_->ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(InView(corner).x / InView(corner).y, 2.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstRunningCameraTaggedMainCamera) {
    const Ref<Camera> other = SceneObject::Create("Other")->AddBehaviour<Camera>();
    EXPECT_FALSE(Camera::Main());  // none is tagged
    other->sceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), other);
    object_->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), camera_);  // it started running first
    camera_->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other);
    // Switching the camera back on puts it behind the other one in running order, so it does not
    // become main again until the other stops.
    camera_->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), other);  // now the first to run
    other->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), camera_);
    object_->SetTag("Untagged");
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, SeesTheLayersOfItsCullingMask) {
    EXPECT_TRUE(camera_->Sees(0));
    EXPECT_TRUE(camera_->Sees(31));
    camera_->cullingMask = (1U << 0) | (1U << 9);
    EXPECT_TRUE(camera_->Sees(9));
    EXPECT_FALSE(camera_->Sees(8));
    // The mask has 32 bits; a layer outside 0 to 31 has none, and shifting a 32-bit value by such
    // a number is undefined in C++, so it has to be turned away first.
    EXPECT_FALSE(camera_->Sees(-1));
    EXPECT_FALSE(camera_->Sees(32));
}

TEST_F(CameraTest, RefusesSettingsWithoutAViewInSceneFiles) {
    // Scene names in the table are relative to this root, so it is set before loading.
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_render");
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"scenes/errors/wide_camera",
         "/Camera: Camera.fieldOfView: the angle of view must lie between 0 and 180 degrees"},
        {"scenes/errors/backwards_camera",
         "/Camera: Camera.farClipPlane: the far clip plane must lie beyond"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Testing::LoadFails(c.scene, c.message));
    }
}

}  // namespace
}  // namespace Engine
