/*
 * Feeds pointer events to a scene with a static, a dynamic and a floating joystick, runs a frame
 * and reads what each one's component reports. One touch reaches all three, and the joystick's
 * type and the place of the touch decide which of them start. The first frame only starts the
 * drag; later frames turn the finger's offset from the base into a direction of at most length 1,
 * an angle and a knob position. A lift resets these and raises an end flag that lasts a single
 * frame.
 */
#include "game/throw/joystick_input_system.h"

#include "ecs/world/debug_name_comp.h"
#include "ecs/world/filter.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/throw/joystick_input_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <vector>

namespace ZeltoGame::Systems {
namespace {

using Components::JoystickInputComp;
using Engine::InputFeed;
using Engine::Vector2;
using Engine::Testing::Vector2Near;
using Mono::JoystickMono;

/// The joysticks scene, its joysticks in the rows of their filter.
class JoystickInputSystemTest : public Testing::GameTest {
  protected:
    void SetUp() override { LoadPointerScene<JoystickInputSystem>(); }

    // Unscoped so that the names convert to the int rows the helpers take. The order has to match
    // the rows of the filter, which the first test verifies through the joystick types.
    enum Index { Static, Dynamic, Floating };

    [[nodiscard]] static JoystickInputComp& Joystick(int index) {
        return World().GetFilter<Zelto::Ecs::Filter<JoystickInputComp>>().Get1(index);
    }
    // The base is the knob's container: it is what a dynamic joystick shows and moves, while the
    // knob's anchored position is relative to it.
    [[nodiscard]] static Engine::RectTransform& Base(int index) {
        return *Joystick(index).joystickMono->knobContainer;
    }
    [[nodiscard]] static Engine::RectTransform& Knob(int index) {
        return *Joystick(index).joystickMono->knob;
    }
};

constexpr Vector2 InsideStaticBase{150, 150};
constexpr Vector2 OpenScreen{400, 500};
// A button covers this point, so it counts as interface for the dynamic joysticks, and it lies
// outside the static base.
constexpr Vector2 OnButton{270, 860};

TEST_F(JoystickInputSystemTest, EachJoystickHasANamedEntityAndDynamicBasesHideUntilTouched) {
    auto& joysticks = World().GetFilter<Zelto::Ecs::Filter<JoystickInputComp>>();
    ASSERT_EQ(joysticks.NumberOfEntities(), 3);
    const std::array types{JoystickMono::JoystickType::Static, JoystickMono::JoystickType::Dynamic,
                           JoystickMono::JoystickType::DynamicAndFloating};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(joysticks.GetEntity(i).GetComponent<Zelto::ZeltoEcsIntegration::DebugNameComp>().name,
                  "Joystick Input");
        EXPECT_EQ(Joystick(i).joystickType, types[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Base(i).sceneObject()->activeSelf(), i == Static);
        EXPECT_FALSE(Joystick(i).inputStarted);
    }
}

/// What one joystick reports after a frame.
struct Reported {
    bool started;
    bool startedThisFrame;
    bool endedThisFrame;
};

struct TouchCase {
    const char* name;
    // A stored call and not a direct one, because the rows are built before any test runs, while
    // the touch has to be fed after SetUp has loaded the scene.
    std::function<void()> feed;
    /// Static, dynamic, floating.
    std::array<Reported, 3> reported;
};

// Gives GoogleTest the row's name to print, where it would otherwise dump the bytes of the struct,
// std::function included.
void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.name;
}

class TouchTableTest : public JoystickInputSystemTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTableTest, ATouchStartsTheJoysticksItMay) {
    GetParam().feed();
    driver_.RunFrame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Reported& expected = GetParam().reported[static_cast<std::size_t>(i)];
        EXPECT_EQ(Joystick(i).inputStarted, expected.started);
        EXPECT_EQ(Joystick(i).inputStartedThisFrame, expected.startedThisFrame);
        EXPECT_EQ(Joystick(i).inputEndedThisFrame, expected.endedThisFrame);
        // A drag's first frame measures nothing yet: a dynamic base goes under the finger.
        EXPECT_EQ(Joystick(i).inputDirection, Vector2::zero);
        EXPECT_EQ(Joystick(i).inputAngle, 0.0f);
    }
}

constexpr Reported Starts{true, true, false};
constexpr Reported Idle{false, false, false};
// A down and up within one frame never counts as a start, yet the end is reported even by
// joysticks that the touch could not have started. An end flag alone therefore does not prove that
// a drag was in progress.
constexpr Reported EndsOnly{false, false, true};

INSTANTIATE_TEST_SUITE_P(
    Touches, TouchTableTest,
    ::testing::Values(
        // The static base is a widget: the touch is on the interface, which only the static joystick ignores.
        TouchCase{
            "inside the static base", [] { InputFeed::PointerDown(InsideStaticBase); }, {Starts, Idle, Idle}},
        TouchCase{"outside every base", [] { InputFeed::PointerDown(OpenScreen); }, {Idle, Starts, Starts}},
        TouchCase{"on a button", [] { InputFeed::PointerDown(OnButton); }, {Idle, Idle, Idle}},
        TouchCase{
            "down and up in one frame", [] { InputFeed::Tap(OpenScreen); }, {EndsOnly, EndsOnly, EndsOnly}},
        TouchCase{"down and up in one frame inside the static base",
                  [] { InputFeed::Tap(InsideStaticBase); },
                  {EndsOnly, EndsOnly, EndsOnly}}));

TEST_F(JoystickInputSystemTest, ADynamicBaseGoesUnderTheFinger) {
    InputFeed::PointerDown(OpenScreen);
    driver_.RunFrame();
    for (const int i : {Dynamic, Floating}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Base(i).sceneObject()->activeSelf());
        // The base's own origin is converted back to screen space, so the check does not depend on
        // how its parent is laid out.
        EXPECT_PRED_FORMAT3(Vector2Near, OpenScreen,
                            Engine::RectTransformUtility::LocalPointToScreenPoint(Base(i), Vector2::zero),
                            1e-3f);
    }
}

struct DragCase {
    const char* name;
    /// From OpenScreen.
    Vector2 offset;
    Vector2 direction;
    // In degrees from straight up, positive to the right: (30, 40) gives atan2(30, 40) = 36.87.
    float angle;
};

TEST_F(JoystickInputSystemTest, ADragGivesADirectionInTheUnitDiscAndItsAngle) {
    const DragCase cases[] = {
        {"up", {0, 50}, {0, 0.5f}, 0},
        {"right", {50, 0}, {0.5f, 0}, 90},
        {"left", {-50, 0}, {-0.5f, 0}, -90},
        {"up and right", {30, 40}, {0.3f, 0.4f}, 36.869898f},
        {"far down, clamped to the rim", {0, -300}, {0, -1}, -180},
    };
    InputFeed::PointerDown(OpenScreen);
    driver_.RunFrame();
    // The rows share one drag, and each offset counts from the first touch, not from the row
    // before. This works because the dynamic base stays where it was placed, even after a finger
    // beyond the rim; the floating one would move.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputFeed::PointerMove(OpenScreen + c.offset);
        driver_.RunFrame();
        const JoystickInputComp& dynamic = Joystick(Dynamic);
        EXPECT_TRUE(dynamic.inputStarted);
        EXPECT_FALSE(dynamic.inputStartedThisFrame);
        EXPECT_PRED_FORMAT3(Vector2Near, c.direction, dynamic.inputDirection, 1e-5f);
        // Size and sign are checked separately, so straight up may not come out slightly negative,
        // and straight down has to be -180 and not 180.
        EXPECT_NEAR(std::abs(dynamic.inputAngle), std::abs(c.angle), 1e-3f);
        EXPECT_EQ(dynamic.inputAngle < 0.0f, c.angle < 0.0f);
        // The knob moves with the clamped direction times the radius of 100, so a finger 300 away
        // still leaves it 100 from the centre.
        EXPECT_PRED_FORMAT3(Vector2Near, c.direction * 100.0f, Knob(Dynamic).anchoredPosition(), 1e-3f);
    }
}

TEST_F(JoystickInputSystemTest, OnlyTheFloatingBaseFollowsAFingerBeyondItsRim) {
    InputFeed::PointerDown(OpenScreen);
    driver_.RunFrame();
    // The area's origin is at screen point (270, 480), so the touch at (400, 500) becomes (130,
    // 20).
    const Vector2 placed{OpenScreen.x - 270, OpenScreen.y - 480};  // in the full-screen area's space
    InputFeed::PointerMove(OpenScreen + Vector2{-300, 0});
    driver_.RunFrame();
    for (const int i : {Dynamic, Floating}) {
        SCOPED_TRACE(i);
        EXPECT_PRED_FORMAT3(Vector2Near, Vector2(-1, 0), Joystick(i).inputDirection, 1e-5f);
        EXPECT_PRED_FORMAT3(Vector2Near, Vector2(-100, 0), Knob(i).anchoredPosition(), 1e-3f);
    }
    EXPECT_PRED_FORMAT3(Vector2Near, placed, Vector2(Base(Dynamic).localPosition()), 1e-3f);
    // By 300 - 100 toward the finger, which then sits on the rim.
    EXPECT_PRED_FORMAT3(Vector2Near, placed + Vector2(-200, 0), Vector2(Base(Floating).localPosition()),
                        1e-3f);

    // The finger is now at x = 150. The floating base has moved to 400 - 200 = 200, so the offset
    // is -50 and the direction -0.5; the dynamic base is still at 400, so -250 is clamped to -1.
    InputFeed::PointerMove(OpenScreen + Vector2{-250, 0});
    driver_.RunFrame();
    // 50 short of the moved base: inside the rim, which stays put.
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(-0.5f, 0), Joystick(Floating).inputDirection, 1e-5f);
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(-1, 0), Joystick(Dynamic).inputDirection, 1e-5f);
}

TEST_F(JoystickInputSystemTest, AStaticJoystickStaysWhereItIs) {
    // Remembered before the touch, so that a drag 300 pixels up, well beyond the rim, can be shown
    // to leave the base exactly in place.
    const Vector2 authored = Base(Static).anchoredPosition();
    InputFeed::PointerDown(InsideStaticBase);
    driver_.RunFrame();
    InputFeed::PointerMove(InsideStaticBase + Vector2{0, 300});
    driver_.RunFrame();
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(0, 1), Joystick(Static).inputDirection, 1e-5f);
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(0, 100), Knob(Static).anchoredPosition(), 1e-3f);
    EXPECT_EQ(Base(Static).anchoredPosition(), authored);
}

TEST_F(JoystickInputSystemTest, ALiftCentresTheKnobAndHidesTheDynamicBases) {
    InputFeed::PointerDown(InsideStaticBase);
    driver_.RunFrame();
    InputFeed::PointerMove(InsideStaticBase + Vector2{40, 0});
    driver_.RunFrame();
    InputFeed::PointerUp(InsideStaticBase + Vector2{40, 0});
    driver_.RunFrame();
    // A second touch is needed because the first, on the static base, does not start the dynamic
    // joysticks.
    InputFeed::PointerDown(OpenScreen);
    driver_.RunFrame();
    InputFeed::PointerMove(OpenScreen + Vector2{40, 0});
    driver_.RunFrame();
    InputFeed::PointerUp(OpenScreen + Vector2{40, 0});
    driver_.RunFrame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Joystick(i).inputStarted);
        // The static joystick reports an end here as well, though it sat out the second drag,
        // because the flag follows the lift and not the joystick's own touch.
        EXPECT_TRUE(Joystick(i).inputEndedThisFrame);
        EXPECT_EQ(Joystick(i).inputDirection, Vector2::zero);
        EXPECT_EQ(Joystick(i).inputAngle, 0.0f);
        EXPECT_EQ(Knob(i).anchoredPosition(), Vector2::zero);
        EXPECT_EQ(Base(i).sceneObject()->activeSelf(), i == Static);
    }
    // One more frame without input clears the end flag, so readers have to look at it in the frame
    // of the lift.
    driver_.RunFrame();
    EXPECT_FALSE(Joystick(Dynamic).inputEndedThisFrame);
}

}  // namespace
}  // namespace ZeltoGame::Systems
