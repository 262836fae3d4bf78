/*
 * Turns calls from input sources into InputEvent records on one shared list. The public methods
 * only choose the event kind; the helpers check button, finger or key ranges and append at the
 * end, so the list keeps the order of the calls.
 */
#include "engine/input/input_feed.h"

#include "base/assert.h"
#include "engine/input/detail/input_queue.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace Engine {
namespace {

void Queue(InputEvent::Kind kind, int id, Vector2 position) {
    // The key is a filler here: pointer and touch events carry none, so readers must look at
    // `kind` first.
    detail::PendingInputEvents().push_back({kind, id, position, Key::A});
}

void QueueButton(InputEvent::Kind kind, Vector2 position, int button) {
    ZELTO_ASSERT(button >= 0 && button < Input::ButtonCount, "a mouse button is 0, 1 or 2");
    Queue(kind, button, position);
}

void QueueTouch(InputEvent::Kind kind, int fingerId, Vector2 position) {
    ZELTO_ASSERT(fingerId >= 0, "finger ids are 0 or more");
    Queue(kind, fingerId, position);
}

void QueueKey(InputEvent::Kind kind, Key key) {
    // Key's underlying type is unsigned, so the upper bound is the only one to test.
    ZELTO_ASSERT(static_cast<int>(key) < KeyCount, "not a key");
    detail::PendingInputEvents().push_back({kind, 0, Vector2::zero, key});
}

}  // namespace

namespace detail {

// Built on first use and handed out by reference, so callers work on the list itself. Nothing here
// locks it.
std::vector<InputEvent>& PendingInputEvents() noexcept {
    static std::vector<InputEvent> pending;
    return pending;
}

}  // namespace detail

void InputFeed::PointerDown(Vector2 position, int button) {
    QueueButton(InputEvent::Kind::PointerDown, position, button);
}

void InputFeed::PointerUp(Vector2 position, int button) {
    QueueButton(InputEvent::Kind::PointerUp, position, button);
}

void InputFeed::PointerMove(Vector2 position) {
    Queue(InputEvent::Kind::PointerMove, 0, position);
}

// Both events use the default button 0 and are queued back to back.
void InputFeed::Tap(Vector2 position) {
    PointerDown(position);
    PointerUp(position);
}

void InputFeed::TouchDown(int fingerId, Vector2 position) {
    QueueTouch(InputEvent::Kind::TouchDown, fingerId, position);
}

void InputFeed::TouchMove(int fingerId, Vector2 position) {
    QueueTouch(InputEvent::Kind::TouchMove, fingerId, position);
}

void InputFeed::TouchUp(int fingerId, Vector2 position) {
    QueueTouch(InputEvent::Kind::TouchUp, fingerId, position);
}

void InputFeed::KeyDown(Key key) {
    QueueKey(InputEvent::Kind::KeyDown, key);
}

void InputFeed::KeyUp(Key key) {
    QueueKey(InputEvent::Kind::KeyUp, key);
}

}  // namespace Engine
