/*
 * Drives the input test scene with one synthetic touch and reads the result back from object
 * transforms and the label. Each pointer event is followed by a frame so that the controller can
 * process it: press, drag 50 pixels to the right, then release at the same point.
 */
#include "game/systems/input_test_controller.h"

#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/find.h"
#include "engine/ui/text.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame {
namespace {

using Engine::InputFeed;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;

/// The input test scene: its dynamic joystick over the whole screen (radius 100), the player, the
/// sensitivity indicator, the slide cube at (3, 0, 0) and the swipe label.
class InputTestControllerTest : public Testing::GameTest {
  protected:
    void SetUp() override {
        Engine::Screen::SetDpi(100);
        Load("scenes/input_test");
    }

    [[nodiscard]] static Vector3 Position(const char* path) { return Object(path)->transform()->position(); }
};

TEST_F(InputTestControllerTest, ShowsTheJoystickTheSlideAndTheSwipe) {
    ASSERT_TRUE(Engine::FindFirstActive<InputTestController>());
    InputFeed::PointerDown({300, 400});
    driver.RunFrame();
    InputFeed::PointerMove({350, 400});
    driver.RunFrame();

    // The player is raised by 1 while the stick is held, and the next check has it turned 90
    // degrees about y, towards +x, the direction of the drag.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0), Position("/Player"), 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), Object("/Player")->transform()->rotation(),
                        1e-3);
    // A drag of 50 pixels on a stick of radius 100 gives 50 / 100 = 0.5.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0.5f, 0, 0), Position("/Indicator"), 1e-5f);
    // 50 pixels at 100 dots per inch.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3.5f, 0, 0), Position("/Slide"), 1e-5f);
    EXPECT_EQ(Engine::FindFirstActive<Engine::Text>()->text, "Right");

    InputFeed::PointerUp({350, 400});
    driver.RunFrame();
    // Releasing puts the player and the indicator back at the origin, while the swipe label keeps
    // its last word.
    EXPECT_EQ(Position("/Player"), Vector3::zero);
    EXPECT_EQ(Position("/Indicator"), Vector3::zero);
    EXPECT_EQ(Engine::FindFirstActive<Engine::Text>()->text, "Right");
}

}  // namespace
}  // namespace ZeltoGame
