/*
 * Checks the camera helpers that turn viewport corners into world points and test whether a point
 * is in view. Expected values come from the field of view and the screen's aspect, or from the
 * camera's own ViewportToWorldPoint.
 */
#include "lib/extensions/camera_extensions.h"

#include "engine/input/screen.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZeltoLib {
namespace {

using Engine::Camera;
using Engine::Ref;
using Engine::Vector2;

/// A camera at (0, 0, -10) looking along +z, 60 degrees high, on the default 540 x 960 screen.
class CameraExtensionsTest : public ::testing::Test {
  protected:
    CameraExtensionsTest() {
        Engine::InstallModule<Engine::RenderModule>();
        Engine::Screen::SetSize(540, 960);
        camera_ = Engine::SceneObject::Create("Camera")->AddBehaviour<Camera>();
        camera_->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    }

    Ref<Camera> camera_;
};

TEST_F(CameraExtensionsTest, CornersLieAtDepthOneAndDepthZero) {
    // Half of the 60 degree view at depth 1: tan(30 degrees) is about 0.577. Times 540 / 960, the
    // half width is about 0.325.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    const Vector2 topRight = CameraExtensions::ZelTopRight(camera_);
    EXPECT_NEAR(topRight.x, halfWidth, 1e-5f);
    EXPECT_NEAR(topRight.y, halfHeight, 1e-5f);
    // Depth 0 is the camera's own position.
    EXPECT_EQ(CameraExtensions::ZelBottomLeft(camera_), Vector2(0.0f, 0.0f));
    // The size is top right minus bottom left. The latter is (0, 0) here, so both results agree.
    EXPECT_EQ(CameraExtensions::ZelSize(camera_), topRight);

    camera_->transform()->SetPosition({3.0f, -2.0f, -10.0f});
    EXPECT_EQ(CameraExtensions::ZelBottomLeft(camera_), Vector2(3.0f, -2.0f));
}

TEST_F(CameraExtensionsTest, ContainsPointsStrictlyInsideTheViewport) {
    // The world points of the plane z = 0 on the viewport's left and right borders, half way up.
    const Engine::Vector3 right = camera_->ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
    // Depth 10 from a camera at z = -10 reaches the plane z = 0.
    const Engine::Vector3 left = camera_->ViewportToWorldPoint({0.0f, 0.5f, 10.0f});
    const Engine::Vector3 top = camera_->ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    struct Case {
        const char* name;
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {"centre", {0.0f, 0.0f}, true},
        {"right border", {right.x, right.y}, false},
        {"left border", {left.x, left.y}, false},
        {"top border", {top.x, top.y}, false},
        {"just inside the right border", {right.x * 0.999f, right.y}, true},
        {"beyond the top", {0.0f, top.y * 1.5f}, false},
    };
    // Points exactly on a border count as outside, while 0.999 of the right border's x is inside.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraExtensions::ZelContainsPoint(camera_, c.point), c.inside);
    }
}

}  // namespace
}  // namespace ZeltoLib
