/*
 * Plays scripted taps against a real canvas, event system and button, then checks both the input
 * events produced and the frames in which clicks arrive. The fixture builds the scene. Its frame
 * loop asks the taps for the next frame's events, passes presses and releases to the input feed
 * and then runs one engine frame. A frame counter shared with the click listener turns each click
 * into a frame number, so waits and taps can be compared exactly.
 */
#include "app/screen_taps.h"

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zelto::App {
namespace {

/// A 1000 x 1000 screen whose one canvas holds a 100 x 100 button at the screen point (700, 300).
class ScreenTapsTest : public ::testing::Test {
  protected:
    ScreenTapsTest() {
        InstallEngineModules();
        Engine::ResetForTests();
        Engine::Screen::SetSize(1000, 1000);
        Engine::SceneObject::Create("EventSystem")->AddBehaviour<Engine::EventSystem>();
        const Engine::Ref<Engine::SceneObject> canvas =
            Engine::SceneObject::Create("Canvas", {}, Engine::TransformKind::Rect);
        canvas->AddBehaviour<Engine::Canvas>();
        const Engine::Ref<Engine::SceneObject> object =
            Engine::SceneObject::Create("Button", canvas->transform(), Engine::TransformKind::Rect);
        button_ = Engine::DynamicRefCast<Engine::RectTransform>(object->transform());
        // Both anchors sit on one point, so the size delta is the button's whole size. On the
        // 1000-pixel screen 0.7 and 0.3 give (700, 300).
        button_->SetAnchorMin({0.7f, 0.3f});
        button_->SetAnchorMax({0.7f, 0.3f});
        button_->SetSizeDelta({100.0f, 100.0f});
        object->AddBehaviour<Engine::Image>();
        object->AddBehaviour<Engine::Button>()->onClick().AddListener(
            [this] { clickFrames_.push_back(frame_); });
    }

    /// Runs frames with the taps' input until they are done, and a few more.
    std::vector<Engine::InputEvent> RunTaps() {
        std::vector<Engine::InputEvent> all;
        // Goes on until the taps are done and at least six frames have run. The cap of 30 ends the
        // loop even when the taps never finish.
        for (int frames = 0; frames < 30 && !(taps_.done() && frames > 5); ++frames) {
            for (const Engine::InputEvent& event : taps_.NextFrame()) {
                all.push_back(event);
                if (event.kind == Engine::InputEvent::Kind::PointerDown) {
                    Engine::InputFeed::PointerDown(event.position);
                } else if (event.kind == Engine::InputEvent::Kind::PointerUp) {
                    Engine::InputFeed::PointerUp(event.position);
                }
            }
            // The events must be fed before this call, so that the frame they belong to handles
            // them.
            Engine::RunFrame(1.0f / 60.0f);
            // Raised after the frame, so a click handled in the first frame is recorded as 0.
            ++frame_;
        }
        return all;
    }

    Engine::Ref<Engine::RectTransform> button_;
    ScreenTaps taps_;
    int frame_ = 0;
    std::vector<int> clickFrames_;
};

TEST_F(ScreenTapsTest, ATapPressesTheWidgetAndReleasesItInTheNextFrameAfterTheWaitsBefore) {
    const auto find = [this] { return button_; };
    taps_.Wait(3);
    taps_.Tap("button", find);
    taps_.Wait(2);
    taps_.Tap("button", find, {0.9f, 0.1f});

    // Counted from 0: frames 0 to 2 wait, 3 presses, 4 releases, 5 and 6 wait, 7 presses and 8
    // releases.
    const std::vector<Engine::InputEvent> events = RunTaps();
    EXPECT_TRUE(taps_.done());
    // Three frames of waiting, press, release (the click), two frames, press, release.
    EXPECT_EQ(clickFrames_, (std::vector<int>{4, 8}));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Engine::InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].position, Engine::Vector2(700.0f, 300.0f));
    EXPECT_EQ(events[1].kind, Engine::InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[1].position, events[0].position);
    // The button spans 650 to 750 across and 250 to 350 up, so the share (0.9, 0.1) gives 650 + 90
    // and 250 + 10.
    EXPECT_EQ(events[2].position, Engine::Vector2(740.0f, 260.0f)) << "a share of the widget's rectangle";
}

TEST_F(ScreenTapsTest, AWidgetThatIsNotThereIsAnErrorAndEndsTheTaps) {
    taps_.Tap("sound switch", [] { return Engine::Ref<Engine::RectTransform>(); });
    // A second tap that could succeed shows that the failed one drops what is queued after it.
    taps_.Tap("button", [this] { return button_; });
    const Engine::LogCapture log;
    EXPECT_THAT(RunTaps(), ::testing::IsEmpty());
    EXPECT_TRUE(taps_.done());
    EXPECT_THAT(clickFrames_, ::testing::IsEmpty());
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ::testing::ElementsAre("the bot finds no sound switch to tap"));
}

}  // namespace
}  // namespace Zelto::App
