/*
 * Runs the shipped periodic movement scene and checks that its objects are bound to entities and
 * really move. Poses are read before and after a number of driver frames, so the tests cover the
 * controller, the frame time and the systems together. Objects with a periodic component have to
 * leave their start and come back to it, while one with a physics body has to stay put.
 */
#include "game/templates/periodic/periodic_movement_test_controller.h"

#include "ecs/world/dtime.h"
#include "engine/scene/transform.h"
#include "game/templates/periodic/periodic_rotate_comp.h"
#include "game/templates/periodic/periodic_translate_comp.h"
#include "integration/testing/headless_driver.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Templates::PeriodicMovement {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;

class PeriodicMovementTestControllerTest : public ZeltoGame::Templates::Testing::TemplatesTest {
  protected:
    void SetUp() override {
        UseProjectAssets();
        Load("scenes/templates/periodic_movement");
    }
};

TEST_F(PeriodicMovementTestControllerTest, ItBindsTheSceneAndItsObjectsMove) {
    // Checks the type of the level controller first, since the frames below rely on it to run the
    // systems.
    ASSERT_TRUE(Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver::Level<PeriodicMovementTestController>());
    EXPECT_TRUE(EntityOf("/Slider").HasComponent<PeriodicTranslateComp>());
    EXPECT_TRUE(EntityOf("/Gate/Arm").HasComponent<PeriodicRotateComp>());

    // Poses are copied before any of the frames below run, to compare with afterwards.
    const Vector3 sliderStart = Object("/Slider")->transform()->position();
    const Engine::Quaternion armStart = Object("/Gate/Arm")->transform()->localRotation();
    const Vector3 crateStart = Object("/Crate On A Body")->transform()->position();
    driver_.RunFrames(25);
    // The controller writes the frame time before its systems run, so the timers advance.
    EXPECT_EQ(Zelto::Ecs::DTime::deltaTime, driver_.frameTime());
    // The thresholds ask for visible movement, not for an exact pose, which would tie the test to
    // the scene's curves.
    EXPECT_GT((Object("/Slider")->transform()->position() - sliderStart).Magnitude(), 0.1f);
    EXPECT_GT(Engine::Quaternion::Angle(Object("/Gate/Arm")->transform()->localRotation(), armStart), 1.0f);
    EXPECT_PRED_FORMAT3(VectorNear, crateStart, Object("/Crate On A Body")->transform()->position(), 1e-6f)
        << "an object with a physics body keeps its pose";
}

TEST_F(PeriodicMovementTestControllerTest, TheSliderReturnsAfterEachCycle) {
    // 2 s cycles: the pose shown in a frame is the one of the time before it.
    const Vector3 sliderStart = EntityOf("/Slider").GetComponent<PeriodicTranslateComp>().startPos;
    // The first frame shows time 0, so frame 101 shows the time after 100 frames. At 0.02 s a
    // frame that is 2 s, one whole cycle. The tolerance leaves room for the rounding of the summed
    // frame times.
    driver_.RunFrames(101);
    EXPECT_PRED_FORMAT3(VectorNear, sliderStart, Object("/Slider")->transform()->localPosition(), 1e-3f);
}

}  // namespace
}  // namespace ZeltoGame::Templates::PeriodicMovement
