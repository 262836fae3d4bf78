/*
 * Feeds pointer events to the slide system frame by frame and checks the movement, in inches, and
 * the started and ended flags it leaves in its component. A test first loads the pointer scene at
 * a chosen screen density, then alternates one input event with one frame, so that a frame's
 * movement is the pointer's change since the frame before. The first test is one continuous
 * session whose steps build on each other, and the second checks the density used when the screen
 * reports none.
 */
#include "game/throw/slide_input_system.h"

#include "ecs/world/debug_name_comp.h"
#include "ecs/world/filter.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/vector2.h"
#include "game/throw/slide_input_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Systems {
namespace {

using Components::SlideInputComp;
using Engine::InputFeed;
using Engine::Vector2;
using Engine::Testing::Vector2Near;

/// The joysticks scene (for its button, centred at (270, 860)) with the slide alone.
class SlideInputSystemTest : public Testing::GameTest {
  protected:
    void LoadWithDpi(float dpi) {
        Engine::Screen::SetDpi(dpi);
        LoadPointerScene<SlideInputSystem>();
    }

    // Reads entry 0 without a check, so a scene that holds a slide component must be loaded first.
    [[nodiscard]] static SlideInputComp& Slide() {
        return World().GetFilter<Zelto::Ecs::Filter<SlideInputComp>>().Get1(0);
    }
};

TEST_F(SlideInputSystemTest, ReportsEachFramesMovementInInches) {
    LoadWithDpi(100);
    auto& slides = World().GetFilter<Zelto::Ecs::Filter<SlideInputComp>>();
    // A fatal check, because Slide() reads entry 0 on the strength of it.
    ASSERT_EQ(slides.NumberOfEntities(), 1);
    EXPECT_EQ(slides.GetEntity(0).GetComponent<Zelto::ZeltoEcsIntegration::DebugNameComp>().name,
              "SlideInput");

    struct Frame {
        const char* name;
        // A plain function pointer is enough since the lambdas below capture nothing; each carries
        // its own coordinates.
        void (*feed)();
        Vector2 delta;
        bool started;
        bool startedThisFrame;
        bool endedThisFrame;
    };
    // The rows run in order on one pointer, so reordering them changes the results. The move from
    // (100, 400) to (150, 420) is 50 by 20 pixels, which at 100 dots per inch is 0.5 by 0.2.
    const Frame frames[] = {
        {"the first frame measures nothing",
         [] {
             InputFeed::PointerDown({100, 400});
         },
         {0, 0},
         true,
         true,
         false},
        {"a move",
         [] {
             InputFeed::PointerMove({150, 420});
         },
         {0.5f, 0.2f},
         true,
         false,
         false},
        {"a frame at rest", [] {}, {0, 0}, true, false, false},
        {"the lift's own move counts",
         [] {
             // The lift lands 20 pixels right of the last position, hence 0.2 inch in the same
             // frame that ends the slide.
             InputFeed::PointerUp({170, 420});
         },
         {0.2f, 0},
         false,
         false,
         true},
        {"between slides the last value stays",
         [] {
             // With no touch down this jump of 230 by -320 pixels is not measured; the 0.2 from
             // the lift remains.
             InputFeed::PointerMove({400, 100});
         },
         {0.2f, 0},
         false,
         false,
         false},
        {"a touch on a widget starts nothing",
         [] {
             InputFeed::PointerDown({270, 860});
         },
         {0.2f, 0},
         false,
         false,
         false},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        // The event goes in before the frame runs, so the checks below see that frame's response
        // to it.
        frame.feed();
        driver_.RunFrame();
        EXPECT_PRED_FORMAT3(Vector2Near, frame.delta, Slide().deltaMovement, 1e-5f);
        EXPECT_EQ(Slide().isInputStarted, frame.started);
        EXPECT_EQ(Slide().isInputStartedThisFrame, frame.startedThisFrame);
        EXPECT_EQ(Slide().isInputEndedThisFrame, frame.endedThisFrame);
    }
}

TEST_F(SlideInputSystemTest, AScreenWithoutADensityCountsAs128DotsPerInch) {
    LoadWithDpi(0);
    InputFeed::PointerDown({100, 400});
    driver_.RunFrame();
    // 64 pixels at 128 dots per inch make 0.5 inch.
    InputFeed::PointerMove({164, 400});
    driver_.RunFrame();
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(0.5f, 0), Slide().deltaMovement, 1e-6f);
}

}  // namespace
}  // namespace ZeltoGame::Systems
