/*
 * Checks how pointer and touch input becomes button clicks. Tests queue input through InputFeed
 * and then run a frame, in which the current event system finds the topmost widget under each
 * press and release and invokes the button it belongs to. A click needs both ends over the same
 * button, and widgets without a usable button still block what lies below. The fixture keeps the
 * names of clicked buttons in order, so tests that loop over cases clear that list before each
 * one. Other tests cover which event system is current, where clicks fall within a frame, and the
 * query for a pointer over a widget.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/scene/recorder.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Testing::MakeCanvas;
using Testing::MakeRectObject;
using Testing::RectLayout;
using Testing::Stretched;

/// A 1000 x 1000 screen (canvases without a scaler: one unit is one pixel) and a running event system.
class EventSystemTest : public ::testing::Test {
  protected:
    EventSystemTest() {
        // Square divides by this size, so the two have to change together.
        Screen::SetSize(1000, 1000);
        events_ = SceneObject::Create("EventSystem")->AddBehaviour<EventSystem>();
    }

    /// An object with an Image.
    static Ref<Image> AddImage(std::string name, const Ref<Transform>& parent, const RectLayout& layout) {
        return MakeRectObject(std::move(name), parent, layout)->AddBehaviour<Image>();
    }

    /// An object with an Image and a Button whose clicks are written to clicks_ by name.
    Ref<Button> AddButton(const std::string& name, const Ref<Transform>& parent, const RectLayout& layout) {
        // The button sits on the same object as the image, which gives it an area to be hit.
        Ref<Button> button = AddImage(name, parent, layout)->sceneObject()->AddBehaviour<Button>();
        // The name is copied into the listener, because the reference parameter may be gone by the
        // time a click arrives.
        button->onClick().AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }

    /// A square of `size` centred on the screen point `centre` of a full-screen canvas.
    static RectLayout Square(Vector2 centre, float size) {
        // Both anchors meet at the centre as a share of the screen: (500, 800) becomes (0.5, 0.8).
        // With a centred pivot, a size of 200 then reaches 100 pixels to either side.
        return {centre / 1000.0f, centre / 1000.0f, {0.5f, 0.5f}, {size, size}, {}};
    }

    Ref<EventSystem> events_;
    std::vector<std::string> clicks_;
};

TEST_F(EventSystemTest, ClicksTheTopmostWidgetBySortingOrderThenHierarchy) {
    // The higher canvas comes first in the hierarchy, so only its sorting order can put it on top.
    const Ref<Canvas> high = MakeCanvas("High", 5);
    const Ref<Canvas> low = MakeCanvas("Low", 0);
    // Covers 400 to 600 both ways, with Back lying under the whole of it on the lower canvas.
    AddButton("Front", high->transform(), Square({500, 500}, 200));
    AddButton("Back", low->transform(), Stretched);
    // An image without a button over the left quarter, x from 0 to 250. It takes the hit, so Back
    // gets no click there.
    AddImage("Cover", low->transform(), {{0, 0}, {0.25f, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    // Covers the right quarter, x from 750 to 1000, but is not a raycast target, so Back is still
    // reachable through it.
    AddImage("Glass", low->transform(), {{0.75f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}})->raycastTarget =
        false;
    AddButton("Pair A", low->transform(), Square({500, 200}, 100));
    // Pair A spans x from 450 to 550 and Pair B from 500 to 600. The point at 525 lies in both and
    // goes to the later sibling; the one at 470 lies in Pair A alone.
    AddButton("Pair B", low->transform(), Square({550, 200}, 100));
    const Ref<Button> labelled = AddButton("Labelled", low->transform(), Square({500, 800}, 100));
    // The text fills its parent button, so a press on it must still end up as a click on Labelled.
    MakeRectObject("Label", labelled->transform(), Stretched)->AddBehaviour<Text>()->text = "Go";

    struct Case {
        const char* name;
        Vector2 point;
        std::vector<std::string> clicked;
    };
    const Case cases[] = {
        {"the canvas with the higher order", {500, 500}, {"Front"}},
        {"a widget without a button blocks", {100, 500}, {}},
        {"a widget that is no raycast target lets the pointer through", {900, 500}, {"Back"}},
        {"the later sibling is on top", {525, 200}, {"Pair B"}},
        {"the earlier sibling where it is alone", {470, 200}, {"Pair A"}},
        {"a label passes the click to its button", {500, 800}, {"Labelled"}},
        {"the background elsewhere", {300, 700}, {"Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks_.clear();
        // Tap just queues a press and a release; the clicks come out of the frame that follows.
        InputFeed::Tap(c.point);
        RunFrame(0.02f);
        EXPECT_THAT(clicks_, ElementsAreArray(c.clicked));
    }
}

TEST_F(EventSystemTest, PutsTheLaterOfTwoCanvasesWithOneOrderOnTop) {
    // Both canvases have order 3 and both buttons fill the screen, so creation order alone
    // decides.
    AddButton("First", MakeCanvas("First canvas", 3)->transform(), Stretched);
    AddButton("Second", MakeCanvas("Second canvas", 3)->transform(), Stretched);
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, ElementsAre("Second"));
}

TEST_F(EventSystemTest, ClicksOnAPressAndAReleaseOverTheSameButton) {
    const Vector2 left(200, 200);
    const Vector2 right(800, 200);
    const Vector2 nothing(500, 800);
    struct Case {
        const char* name;
        // Each function feeds the input of one frame; an empty one lets a frame pass with the
        // pointer held.
        std::vector<std::function<void()>> frames;
        std::vector<std::string> clicked;
    };
    // The widgets under the press and the release decide; what the pointer passed over in between
    // does not matter. Each row releases what it pressed, so no press is carried into the next
    // row.
    const Case cases[] = {
        {"a press and a release in one frame", {[&] { InputFeed::Tap(left); }}, {"Left"}},
        {"a press held across frames",
         {[&] { InputFeed::PointerDown(left); }, [] {}, [&] { InputFeed::PointerUp(left); }},
         {"Left"}},
        {"released over another button",
         {[&] { InputFeed::PointerDown(left); }, [&] { InputFeed::PointerUp(right); }},
         {}},
        {"moved away and back before the release",
         {[&] { InputFeed::PointerDown(left); }, [&] { InputFeed::PointerMove(right); },
          [&] {
              InputFeed::PointerMove(left);
              InputFeed::PointerUp(left);
          }},
         {"Left"}},
        {"pressed over nothing",
         {[&] { InputFeed::PointerDown(nothing); }, [&] { InputFeed::PointerUp(left); }},
         {}},
        {"a finger",
         {[&] { InputFeed::TouchDown(0, left); }, [&] { InputFeed::TouchUp(0, left); }},
         {"Left"}},
        {"two fingers in one frame, in the order they lift",
         {[&] {
             // Both fingers are down at the same time, so each needs its own remembered press.
             // Finger 1 lifts first, which puts Right before Left.
             InputFeed::TouchDown(0, left);
             InputFeed::TouchDown(1, right);
             InputFeed::TouchUp(1, right);
             InputFeed::TouchUp(0, left);
         }},
         {"Right", "Left"}},
        {"the right mouse button",
         {[&] {
             // Button 1 is not the one that clicks, so this gives nothing even though press and
             // release share a place.
             InputFeed::PointerDown(left, 1);
             InputFeed::PointerUp(left, 1);
         }},
         {}},
        {"two clicks in one frame",
         {[&] {
             // Events are kept in order within a frame; merging them into one final state would
             // lose a click.
             InputFeed::Tap(left);
             InputFeed::Tap(left);
         }},
         {"Left", "Left"}},
    };
    const Ref<Canvas> canvas = MakeCanvas("Canvas");
    AddButton("Left", canvas->transform(), Square(left, 200));
    // The squares cover x from 100 to 300 and from 700 to 900, with y from 100 to 300, so the
    // point called nothing at (500, 800) is outside both.
    AddButton("Right", canvas->transform(), Square(right, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks_.clear();
        for (const std::function<void()>& feed : c.frames) {
            feed();
            RunFrame(0.02f);
        }
        EXPECT_THAT(clicks_, ElementsAreArray(c.clicked));
    }
}

TEST_F(EventSystemTest, LetsAButtonThatIsNotInteractableBlockButIgnoreClicks) {
    AddButton("Under", MakeCanvas("Low", 0)->transform(), Stretched);
    const Ref<Button> over = AddButton("Over", MakeCanvas("High", 1)->transform(), Stretched);
    // The button stays the topmost widget, so the tap ends there: it neither clicks Over nor falls
    // through to Under.
    over->interactable = false;
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, IsEmpty());

    over->interactable = true;
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, ElementsAre("Over"));
}

TEST_F(EventSystemTest, KeepsThePressOfADisabledButtonFromEverythingElse) {
    AddButton("Under", MakeCanvas("Low", 0)->transform(), Stretched);
    const Ref<Button> panel = AddButton("Panel", MakeCanvas("High", 1)->transform(), Stretched);
    const Ref<Button> inner = AddButton("Inner", panel->transform(), Square({500, 500}, 100));

    // Only the Button component is switched off. The image stays and takes the hit, and the search
    // for a button must stop at the disabled one instead of going on to Panel, its parent.
    inner->SetEnabled(false);
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, IsEmpty()) << "neither the button below nor the one above it";

    // Inner covers 450 to 550 both ways, so this point reaches Panel directly and shows that Panel
    // itself still works.
    InputFeed::Tap({100, 100});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, ElementsAre("Panel"));

    clicks_.clear();
    inner->SetEnabled(true);
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, ElementsAre("Inner"));
}

TEST_F(EventSystemTest, ClicksNothingWithoutARunningEventSystem) {
    AddButton("Button", MakeCanvas("Canvas")->transform(), Stretched);
    // Gives the mouse a place over the button beforehand, so a missing position cannot be the
    // reason for the missing click.
    InputFeed::PointerMove({500, 500});
    // With the sole event system off there is no current one, and the tap below goes through a
    // frame that nobody turns into clicks.
    events_->SetEnabled(false);
    EXPECT_FALSE(EventSystem::current());
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, IsEmpty());

    // A press taken while none ran is not finished by one that starts.
    InputFeed::PointerDown({500, 500});
    // This frame uses up the press while no event system is running.
    RunFrame(0.02f);
    // The restarted system sees just the release. Having no press to match it with, it must not
    // click, although the pointer is over the button.
    events_->SetEnabled(true);
    InputFeed::PointerUp({500, 500});
    RunFrame(0.02f);
    EXPECT_THAT(clicks_, IsEmpty());
}

TEST_F(EventSystemTest, MakesTheFirstToStartRunningCurrent) {
    // The fixture's system is already running, so a second one does not take over.
    const Ref<EventSystem> second = SceneObject::Create("Second")->AddBehaviour<EventSystem>();
    EXPECT_EQ(EventSystem::current(), events_);
    // Deactivating the object hands the current place to the other running system.
    events_->sceneObject()->SetActive(false);
    EXPECT_EQ(EventSystem::current(), second);
    // Coming back does not reclaim the place: the system that kept running stays current.
    events_->sceneObject()->SetActive(true);
    EXPECT_EQ(EventSystem::current(), second);
}

TEST_F(EventSystemTest, ReachesTheListenersBeforeAnyUpdate) {
    const Ref<Button> button = AddButton("Button", MakeCanvas("Canvas")->transform(), Stretched);
    // Writes into the same list as the recorder, so the click can be placed among its frame
    // callbacks.
    button->onClick().AddListener([] { Calls().push_back("click"); });
    SceneObject::Create("Watcher")->AddBehaviour<Testing::Recorder>("watcher");
    // A frame is run before clearing, so the watcher's start-up calls do not mix with the ordinary
    // frame checked below.
    RunFrame(0.02f);
    Calls().clear();

    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    // The click falls after FixedUpdate and before Update, so code in Update already sees what a
    // listener changed.
    EXPECT_THAT(Calls(), ElementsAre("watcher.FixedUpdate", "click", "watcher.Update", "watcher.LateUpdate"));
}

TEST_F(EventSystemTest, LooksAgainForEachEventOfTheFrame) {
    AddButton("Under", MakeCanvas("Low", 0)->transform(), Stretched);
    const Ref<Button> popup = AddButton("Popup", MakeCanvas("High", 1)->transform(), Stretched);
    // The first click closes the popup at once: the second one in the same frame reaches what was under it.
    // (The listener's Ref to its own button is let go of below, so they do not keep each other.)
    popup->onClick().AddListener([popup] { popup->sceneObject()->SetActive(false); });
    InputFeed::Tap({500, 500});
    // Both taps are queued before the frame runs. Finding the target once per frame would send the
    // second one to the closed popup as well.
    InputFeed::Tap({500, 500});
    RunFrame(0.02f);
    // "Popup" is written although the popup closes itself, because the listener from AddButton was
    // added first.
    EXPECT_THAT(clicks_, ElementsAre("Popup", "Under"));
    popup->onClick().RemoveAllListeners();
}

TEST_F(EventSystemTest, TellsWhetherAPointerIsOverAWidget) {
    const Ref<Canvas> canvas = MakeCanvas("Canvas");
    AddImage("Widget", canvas->transform(), Square({200, 200}, 200));
    AddImage("Glass", canvas->transform(), Square({800, 800}, 200))->raycastTarget = false;
    struct Case {
        const char* name;
        std::function<void()> feed;
        // -1 asks about the mouse; other values are finger ids.
        int pointer;
        bool over;
    };
    // The rows run in order and build on one another: a finger put down in one row is still down
    // in the next until a row lifts it.
    const Case cases[] = {
        {"the mouse before it has a position", [] {}, -1, false},
        {"the mouse over a widget",
         [] {
             InputFeed::PointerMove({200, 200});
         },
         -1, true},
        {"the mouse over a widget that is no raycast target",
         [] {
             InputFeed::PointerMove({800, 800});
         },
         -1, false},
        {"the mouse over nothing",
         [] {
             InputFeed::PointerMove({500, 500});
         },
         -1, false},
        {"a finger over a widget",
         [] {
             InputFeed::TouchDown(2, {150, 150});
         },
         2, true},
        {"another finger is not down", [] {}, 3, false},
        {"the finger lifts over the widget",
         [] {
             // A finger still counts as over the widget during the frame in which it lifts, so
             // code in that frame can ask about it. The next row runs another frame and finds it
             // gone.
             InputFeed::TouchUp(2, {150, 150});
         },
         2, true},
        {"the finger is gone", [] {}, 2, false},
        {"a first finger moves the mouse",
         [] {
             // No other finger is down now, so this one also moves the mouse. Pointer -1 is
             // expected over Widget, which spans 100 to 300 both ways.
             InputFeed::TouchDown(4, {250, 250});
         },
         -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.feed();
        // The query is made after a frame has taken in the input, not straight after feeding it.
        RunFrame(0.02f);
        EXPECT_EQ(EventSystem::current()->IsPointerOverWidget(c.pointer), c.over);
    }
}

}  // namespace
}  // namespace Engine
