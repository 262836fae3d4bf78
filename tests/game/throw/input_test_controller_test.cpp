/*
 * Runs the input test controller in two scenes, a small test scene and the one the game ships,
 * with the same 50-pixel drag to the right. One drag feeds three displays: the joystick turns and
 * raises the player and moves the indicator, the slide shifts a cube by the distance in inches,
 * and the swipe writes its direction to a label. A touch frame has to come before the move, since
 * the drag is measured from where the finger went down. The shipped scene must also stay free of
 * logged warnings and errors.
 */
#include "game/throw/input_test_controller.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/find.h"
#include "engine/ui/text.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The density is fixed at 100 so that pixel distances turn into known inches whatever screen
    // the test runs on.
    void SetUp() override {
        Engine::Screen::SetDpi(100);
        Load("scenes/input_test");
    }

    [[nodiscard]] static Vector3 Position(const char* path) { return Object(path)->transform()->position(); }
};

TEST_F(InputTestControllerTest, ShowsTheJoystickTheSlideAndTheSwipe) {
    ASSERT_TRUE(Engine::FindFirstActive<InputTestController>());
    InputFeed::PointerDown({300, 400});
    driver_.RunFrame();
    InputFeed::PointerMove({350, 400});
    driver_.RunFrame();

    // The player is lifted to y = 1 for as long as the joystick is held and drops back to zero on
    // the lift.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0), Position("/Player"), 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), Object("/Player")->transform()->rotation(),
                        1e-3);
    // The joystick's radius is 100, so 50 pixels give a direction of (0.5, 0), which the indicator
    // shows as its position.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0.5f, 0, 0), Position("/Indicator"), 1e-5f);
    // 50 pixels at 100 dots per inch.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3.5f, 0, 0), Position("/Slide"), 1e-5f);
    // The swipe is already recognised during the drag, and the label keeps its last word after the
    // lift.
    EXPECT_EQ(Engine::FindFirstActive<Engine::Text>()->text, "Right");

    InputFeed::PointerUp({350, 400});
    driver_.RunFrame();
    EXPECT_EQ(Position("/Player"), Vector3::zero);
    EXPECT_EQ(Position("/Indicator"), Vector3::zero);
    EXPECT_EQ(Engine::FindFirstActive<Engine::Text>()->text, "Right");
}

/// The input test scene the game ships (assets/scenes/input/input_test), with its own dynamic
/// joystick over the whole screen.
class ShippedInputTestSceneTest : public Testing::GameTest {
  protected:
    void SetUp() override {
        // The root has to point at the project's assets before Load, because the scene path is
        // looked up beneath it.
        Engine::Resources::SetRoot(ZELTO_PROJECT_ASSETS_DIR);
        Engine::Screen::SetDpi(100);
        Load("scenes/input/input_test");
    }
};

TEST_F(ShippedInputTestSceneTest, ShowsADragToTheRightAndItsSwipeWithoutAComplaint) {
    // Created before the first frame, so it covers the idle frames, the drag and the lift; the
    // load in SetUp has already finished by then.
    const Engine::LogCapture log;
    ASSERT_TRUE(Engine::FindFirstActive<InputTestController>());
    driver_.RunFrames(10);
    InputFeed::PointerDown({300, 400});
    driver_.RunFrame();
    InputFeed::PointerMove({350, 400});
    driver_.RunFrame();

    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0), Object("/Player")->transform()->position(), 1e-5f)
        << "raised while the joystick is held";
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), Object("/Player")->transform()->rotation(),
                        1e-3);
    // Only the side is checked here, not the distance, unlike in the small test scene.
    EXPECT_GT(Object("/Indicator")->transform()->position().x, 0.0f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3.5f, 0, 0), Object("/Slide")->transform()->position(), 1e-5f);
    EXPECT_EQ(Object("/Labels/Swipe")->GetBehaviour<Engine::Text>()->text, "Right");

    InputFeed::PointerUp({350, 400});
    // The long run after the lift gives late complaints time to appear before the log is read.
    driver_.RunFrames(100);
    EXPECT_EQ(Object("/Player")->transform()->position(), Vector3::zero);
    // Comparing with an empty list instead of a count makes a failure print the messages
    // themselves.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
}  // namespace ZeltoGame
