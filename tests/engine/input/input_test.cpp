/*
 * Feeds raw pointer, touch and key events to InputFeed, runs a frame and reads the result from
 * Input. Events only queue up until RunFrame takes the snapshot, so each expectation holds for the
 * frame just run: presses and releases show for that one frame, while held keys, fingers and the
 * pointer's position carry over. This state is shared by the whole program, which is why it is
 * reset before each test.
 */
#include "engine/input/input.h"

#include "engine/input/input_feed.h"
#include "engine/input/input_module.h"
#include "engine/input/key.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "tests/support/assertion_failure.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The initialiser runs before main and hands over the reset, so no test has to call it. The module
// is installed ahead of the reset each time.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    InstallModule<InputModule>();
    ResetForTests();
});

/// Pointer 0 after a frame, and where it is.
struct PointerState {
    // Held is the state at the end of the frame, while down and up tell what happened during it. A
    // tap within one frame thus has both down and up set and is not held.
    bool held = false;
    bool down = false;
    bool up = false;
    Vector2 position;
};

// Comparing the states as text lets one failed check show all four values side by side.
std::string Describe(const PointerState& s) {
    return std::string("held ") + (s.held ? "yes" : "no") + ", down " + (s.down ? "yes" : "no") + ", up " +
           (s.up ? "yes" : "no") + ", at (" + std::to_string(s.position.x) + ", " +
           std::to_string(s.position.y) + ")";
}

PointerState Observed() {
    const Vector3 p = Input::pointerPosition();
    return {Input::PointerHeld(0), Input::PointerDown(0), Input::PointerUp(0), {p.x, p.y}};
}

// One step of a case: the events to queue before the frame runs, and what pointer 0 must look like
// after it.
struct Frame {
    std::function<void()> feed;
    PointerState expected;
};

TEST(Input, DerivesPointerZeroFromEachFramesEvents) {
    const Vector2 a{10, 20};
    const Vector2 b{30, 40};
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"a press and a release in one frame",
         {{[&] { InputFeed::Tap(a); }, {false, true, true, a}}, {[] {}, {false, false, false, a}}}},
        {"a pointer held across frames",
         {{[&] { InputFeed::PointerDown(a); }, {true, true, false, a}},
          {[] {}, {true, false, false, a}},
          {[&] { InputFeed::PointerMove(b); }, {true, false, false, b}},
          {[&] { InputFeed::PointerUp(b); }, {false, false, true, b}},
          {[] {}, {false, false, false, b}}}},
        {"released and pressed again in one frame",
         {{[&] { InputFeed::PointerDown(a); }, {true, true, false, a}},
          {[&] {
               // The frame ends with the pointer held again, so held, down and up are all true,
               // and the position is that of the later press.
               InputFeed::PointerUp(a);
               InputFeed::PointerDown(b);
           },
           {true, true, true, b}}}},
        {"a second down while held counts as a move",
         {{[&] {
               // The down edge comes from the first of the two; the second only brings the
               // position to b.
               InputFeed::PointerDown(a);
               InputFeed::PointerDown(b);
           },
           {true, true, false, b}},
          {[] {}, {true, false, false, b}}}},
        {"an up without a down only moves the pointer",
         {{[&] { InputFeed::PointerUp(b); }, {false, false, false, b}}}},
        {"the right button is not pointer 0",
         {{[&] { InputFeed::PointerDown(a, 1); }, {false, false, false, a}}}},
        {"the first finger is pointer 0, a second one is not",
         {{[&] { InputFeed::TouchDown(3, a); }, {true, true, false, a}},
          {[&] { InputFeed::TouchDown(5, b); }, {true, false, false, a}},
          {[&] {
               // Finger 5 came second, so its moves leave pointer 0 at a.
               InputFeed::TouchMove(5, {1, 1});
           },
           {true, false, false, a}},
          {[&] { InputFeed::TouchUp(3, b); }, {false, false, true, b}},
          {[&] {
               // Finger 5 did not take over as pointer 0 when finger 3 lifted, so its own lift
               // gives no up and the position stays at b.
               InputFeed::TouchUp(5, {1, 1});
           },
           {false, false, false, b}}}},
        {"a tap of a finger in one frame",
         {{[&] {
               InputFeed::TouchDown(0, a);
               InputFeed::TouchUp(0, a);
           },
           {false, true, true, a}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registered reset runs once for the whole test, so each case needs its own, or a
        // pointer still held at the end of one would leak into the next.
        ResetForTests();
        int index = 0;
        for (const Frame& frame : c.frames) {
            SCOPED_TRACE("frame " + std::to_string(index++));
            frame.feed();
            RunFrame(0.02f);
            EXPECT_EQ(Describe(Observed()), Describe(frame.expected));
        }
    }
}

// Touches are listed in the order the fingers came down, not by id: finger 4 is at index 0 and
// finger 2 at index 1. FindTouch looks one up by its id instead.
TEST(Input, ReportsEachFingerWithItsPhase) {
    InputFeed::TouchDown(4, {1, 2});
    InputFeed::TouchDown(2, {5, 6});
    RunFrame(0.02f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    InputFeed::TouchMove(2, {7, 8});
    RunFrame(0.02f);
    // No event came for finger 4 in this frame, which makes it stationary rather than absent.
    EXPECT_EQ(Input::FindTouch(4)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(2)->position, Vector2(7, 8));

    // A finger that lifts is still there in its frame, and gone in the next.
    InputFeed::TouchUp(4, {1, 3});
    RunFrame(0.02f);
    // Must stop the test on null, since the next line reads through the pointer.
    ASSERT_NE(Input::FindTouch(4), nullptr);
    EXPECT_EQ(Input::FindTouch(4)->phase, TouchPhase::Ended);
    RunFrame(0.02f);
    EXPECT_EQ(Input::FindTouch(4), nullptr);
    EXPECT_EQ(Input::touchCount(), 1);

    // Moves and lifts of a finger that is not down are dropped.
    InputFeed::TouchMove(9, {0, 0});
    InputFeed::TouchUp(9, {0, 0});
    RunFrame(0.02f);
    EXPECT_EQ(Input::FindTouch(9), nullptr);
}

TEST(Input, ReportsKeysHeldPressedAndReleased) {
    // W stays down across frames, while Space is pressed and released before the first snapshot:
    // it must report both edges though it is never seen held.
    InputFeed::KeyDown(Key::W);
    InputFeed::KeyDown(Key::Space);
    InputFeed::KeyUp(Key::Space);
    RunFrame(0.02f);
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Alpha1));

    RunFrame(0.02f);
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));

    InputFeed::KeyUp(Key::W);
    RunFrame(0.02f);
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
}

TEST(Input, HandsOnTheFramesEventsInOrderUntilTheNextSnapshot) {
    InputFeed::PointerDown({1, 1});
    InputFeed::KeyDown(Key::A);
    InputFeed::PointerUp({2, 2});
    // Checked before any frame has run: feeding an event changes nothing that Input reports.
    EXPECT_TRUE(Input::frameEvents().empty());
    EXPECT_FALSE(Input::PointerDown(0)) << "queued events wait for the snapshot";

    RunFrame(0.02f);
    // Pointer and key events share one list in the order they were fed, so the key stands between
    // the press and the release.
    ASSERT_EQ(Input::frameEvents().size(), 3u);
    EXPECT_EQ(Input::frameEvents()[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(Input::frameEvents()[1].key, Key::A);
    EXPECT_EQ(Input::frameEvents()[2].position, Vector2(2, 2));

    RunFrame(0.02f);
    EXPECT_TRUE(Input::frameEvents().empty());
}

TEST(Input, StartsUnplacedAndDropsQueuedEventsOnReset) {
    EXPECT_FALSE(Input::pointerPlaced());
    InputFeed::PointerDown({5, 5});
    // The press is still queued here, so the reset has to empty the queue as well as the state, or
    // the next frame would deliver it.
    ResetForTests();
    RunFrame(0.02f);
    EXPECT_FALSE(Input::PointerDown(0));
    EXPECT_FALSE(Input::pointerPlaced());

    // A move without a press is enough to place the pointer.
    InputFeed::PointerMove({5, 5});
    RunFrame(0.02f);
    EXPECT_TRUE(Input::pointerPlaced());
    EXPECT_EQ(Input::pointerPosition(), Vector3(5, 5, 0));
}

#ifndef NDEBUG
TEST(Input, RefusesUnknownButtonsAndNegativeFingerIds) {
    using Zelto::TestSupport::AssertionFailure;
    // Button 3 is out of range, while button 1 is accepted in a case above. Feeding a wrong value
    // fails a check, whereas reading one, below, does not.
    EXPECT_THROW(InputFeed::PointerDown({0, 0}, 3), AssertionFailure);
    EXPECT_THROW(InputFeed::TouchDown(-1, {0, 0}), AssertionFailure);
    EXPECT_FALSE(Input::PointerHeld(7)) << "reading an unknown button is only false";
}

TEST(InputDeathTest, ReadingAKeyPastTheLastStopsTheProgram) {
    // The readers are noexcept, so the failed check ends the program instead of throwing.
    const struct {
        const char* name;
        bool (*read)(Key);
    } readers[] = {
        {"GetKey", &Input::GetKey}, {"GetKeyDown", &Input::GetKeyDown}, {"GetKeyUp", &Input::GetKeyUp}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        // The statement runs in a child process, so its end leaves the loop free to try the next
        // reader. The text is matched against what the child prints to stderr.
        EXPECT_DEATH((void)reader.read(static_cast<Key>(KeyCount)), "not a key");
    }
}
#endif

}  // namespace
}  // namespace Engine
