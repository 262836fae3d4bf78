/*
 * Checks when a touch becomes a swipe event and which of four directions the event carries. The
 * fixture loads the pointer scene, and its helper plays a whole touch over three frames, finding
 * the outcome by comparing the number of swipe events before and after. The tests cover the choice
 * of axis, the distance threshold, the limit of one swipe per touch, touches that begin on a
 * widget, and a screen that reports no density.
 */
#include "game/throw/swipe_input_system.h"

#include "ecs/world/filter.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/vector2.h"
#include "game/throw/swipe_event_comp.h"
#include "lib/structures/vector2i.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace ZeltoLib::DataStructures {

// GoogleTest finds this through the argument's namespace, so it has to stay in the namespace of
// Vector2i; failed comparisons then print the direction as text.
void PrintTo(Vector2i v, std::ostream* out) {
    *out << v.ToString();
}

}  // namespace ZeltoLib::DataStructures

namespace ZeltoGame::Systems {
namespace {

using Components::SwipeEventComp;
using Engine::InputFeed;
using Engine::Vector2;
using ZeltoLib::DataStructures::Vector2i;

/// The joysticks scene (for its button, centred at (270, 860)) with the swipe alone, at 100 dots per
/// inch: the threshold is 16 pixels.
class SwipeInputSystemTest : public Testing::GameTest {
  protected:
    void LoadWithDpi(float dpi) {
        Engine::Screen::SetDpi(dpi);
        LoadPointerScene<SwipeInputSystem>();
        // A filter sees only the entities that join after it is made.
        (void)SwipeCount();
    }

    [[nodiscard]] static int SwipeCount() {
        return World().GetFilter<Zelto::Ecs::Filter<SwipeEventComp>>().NumberOfEntities();
    }

    /// A touch from `from` moved by `offset`, then lifted; the direction of the swipe it made, if any.
    std::optional<Vector2i> Swipe(Vector2 from, Vector2 offset) {
        // Events of earlier touches may still be in the world, so the result is judged by the
        // change in the count and not by the count itself.
        const int before = SwipeCount();
        // Press, move and lift each get a frame of their own, so the system meets them one at a
        // time.
        InputFeed::PointerDown(from);
        driver_.RunFrame();
        InputFeed::PointerMove(from + offset);
        driver_.RunFrame();
        InputFeed::PointerUp(from + offset);
        driver_.RunFrame();
        if (SwipeCount() == before) {
            return std::nullopt;
        }
        // A non-fatal check, as GoogleTest's fatal ones need a function that returns void.
        EXPECT_EQ(SwipeCount(), before + 1);
        auto& swipes = World().GetFilter<Zelto::Ecs::Filter<SwipeEventComp>>();
        // The last entry is taken as the event this touch added.
        return swipes.Get1(swipes.NumberOfEntities() - 1).direction;
    }
};

TEST_F(SwipeInputSystemTest, AMovePastTheThresholdSwipesAlongItsLongerAxis) {
    LoadWithDpi(100);
    struct Case {
        const char* name;
        Vector2 offset;
        std::optional<Vector2i> direction;
    };
    // The larger of the two distances picks the axis and its sign the direction: (30, 10) goes
    // right, (-10, -30) goes down. On a tie such as (20, 20) the vertical axis wins. The
    // comparison with the threshold is strict, so 16 pixels give nothing and 17 give a swipe.
    const Case cases[] = {
        {"right", {30, 10}, Vector2i::Right},
        {"left", {-30, 10}, Vector2i::Left},
        {"up", {10, 30}, Vector2i::Up},
        {"down", {-10, -30}, Vector2i::Down},
        {"a diagonal counts as vertical", {20, 20}, Vector2i::Up},
        {"the other diagonal", {-20, -20}, Vector2i::Down},
        {"exactly the threshold is no swipe", {16, 0}, std::nullopt},
        {"just past it", {17, 0}, Vector2i::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call ends with a lift, so the cases can share a starting point without affecting
        // one another.
        EXPECT_EQ(Swipe({200, 400}, c.offset), c.direction);
    }
}

TEST_F(SwipeInputSystemTest, OneTouchSwipesOnceAndATouchOnAWidgetNever) {
    LoadWithDpi(100);
    InputFeed::PointerDown({200, 400});
    driver_.RunFrame();
    // 40 pixels to the right already pass the threshold, so this move makes the one swipe.
    InputFeed::PointerMove({240, 400});
    driver_.RunFrame();
    InputFeed::PointerMove({300, 400});
    driver_.RunFrame();
    // 100 pixels along the other axis would be enough for a swipe in a fresh touch, but this touch
    // has had its own.
    InputFeed::PointerMove({300, 500});
    driver_.RunFrame();
    InputFeed::PointerUp({300, 500});
    driver_.RunFrame();
    EXPECT_EQ(SwipeCount(), 1);

    // The touch starts at the button's centre and moves far beyond the threshold, so only the
    // starting point can explain the missing swipe.
    EXPECT_EQ(Swipe({270, 860}, {0, -100}), std::nullopt);
}

TEST_F(SwipeInputSystemTest, AScreenWithoutADensityCountsAs128DotsPerInch) {
    LoadWithDpi(0);
    // 20 pixels are 0.156 inch at 128 dots per inch, 21 are 0.164.
    EXPECT_EQ(Swipe({200, 400}, {20, 0}), std::nullopt);
    // The 0.16 inch threshold is 20.48 pixels at this density, so 20 and 21 lie on either side of
    // it.
    EXPECT_EQ(Swipe({200, 400}, {21, 0}), Vector2i::Right);
}

}  // namespace
}  // namespace ZeltoGame::Systems
