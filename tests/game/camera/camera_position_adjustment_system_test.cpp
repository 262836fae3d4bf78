#include "game/camera/camera_position_adjustment_system.h"

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/scene/transform.h"
#include "game/camera/cam_pos_adjust_comp.h"
#include "game/camera/cam_pos_adjust_target_comp.h"
#include "integration/systems/level_loading_system.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"
#include "tests/integration/support/test_level_controller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZeltoGame::CameraSystems {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;

/// The camera at (0, 0, -15) looking along +z, allowed 50 steps up to 10 units back; a box of
/// (10, 3, 10) at the origin and one of (2, 2, 2) at (0, 0, 10): together x and y within 5 and 1.5 of
/// 0, z from -5 to 11.
class CameraPositionAdjustmentSystemTest : public Testing::GameTest {
  protected:
    void SetUp() override {
        Zelto::ZeltoEcsIntegration::Testing::TestLevelController::UseSystems<
            Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem, CameraPositionAdjustmentSystem>();
        Load("scenes/camera_adjust");
    }

    static Engine::Transform& Camera() { return *Object("/Main Camera")->transform(); }

    /// Whether the corners of both boxes lie inside the camera's view with the camera at `position`.
    static bool Fits(Vector3 position) {
        Engine::Transform& camera = Camera();
        const Vector3 before = camera.position();
        camera.SetPosition(position);
        const auto planes =
            Engine::Frustum::PlanesFromCamera(*Object("/Main Camera")->GetBehaviour<Engine::Camera>());
        camera.SetPosition(before);
        for (const float x : {-5.0f, 5.0f}) {
            for (const float y : {-1.5f, 1.5f}) {
                for (const float z : {-5.0f, 11.0f}) {
                    for (const Engine::Plane& plane : planes) {
                        if (!plane.GetSide({x, y, z})) {
                            return false;
                        }
                    }
                }
            }
        }
        return true;
    }
};

TEST_F(CameraPositionAdjustmentSystemTest, BacksTheCameraOffByTheFewestStepsThatBringEveryBoxIntoView) {
    EXPECT_EQ(EntityOf("/Near Box").GetComponent<CamPosAdjustTargetComp>().bounds,
              Engine::Bounds({0, 0, 0}, {10, 3, 10}));
    const Vector3 found = Camera().position();
    const float step = 10.0f / 50.0f;
    const float d = -15.0f - found.z;
    const float steps = std::round(d / step);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 0, -15.0f - steps * step), found, 1e-4f);
    EXPECT_GE(steps, 1.0f);
    EXPECT_LT(steps, 50.0f);
    EXPECT_TRUE(Fits(found));
    EXPECT_FALSE(Fits(found + Vector3(0, 0, step)));
}

struct AdjustCase {
    const char* name;
    Vector3 start;
    int nSteps;
    float maxOffset;
    Vector3 expected;
};

TEST_F(CameraPositionAdjustmentSystemTest, StaysWhereTheBoxesFitAndBacksOffAtMostTheLimit) {
    const AdjustCase cases[] = {
        {"the boxes in view already", {0, 0, -60}, 50, 10, {0, 0, -60}},
        {"out of view within the limit", {0, 0, -15}, 4, 1, {0, 0, -16}},
        {"no steps to try", {0, 0, -15}, 0, 10, {0, 0, -15}},
    };
    for (const AdjustCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera().SetPosition(c.start);
        EntityOf("/Main Camera").GetComponent<CamPosAdjustComp>() = CamPosAdjustComp{c.nSteps, c.maxOffset};
        LevelSystem<CameraPositionAdjustmentSystem>().Awake();
        EXPECT_PRED_FORMAT3(VectorNear, c.expected, Camera().position(), 1e-5f);
    }
}

}  // namespace
}  // namespace ZeltoGame::CameraSystems
