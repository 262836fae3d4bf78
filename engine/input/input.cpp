/*
 * Turns queued input events into one frame's state of buttons, keys, pointer and touches.
 * TakeSnapshot first clears what belonged to the previous frame, then takes over the pending queue
 * and hands each event, oldest first, to Apply, which updates the single InputState behind
 * State(). The getters read that state alone, so their answers hold until the next snapshot or
 * reset. The finger that drives button 0 also moves the pointer, which is how touch input reaches
 * code written for a mouse.
 */
#include "engine/input/input.h"

#include "base/assert.h"
#include "engine/input/detail/input_queue.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {
namespace {

/// Held after the frame's events; went down or up during them.
struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;

    void Press() noexcept {
        // A press while already held changes nothing, so a repeated key-down event does not raise
        // down again in a later frame.
        if (!held) {
            held = true;
            down = true;
        }
    }
    void Release() noexcept {
        // Leaves down as it is: a press and a release in one frame end with held false and both
        // down and up true.
        if (held) {
            held = false;
            up = true;
        }
    }
};

/// No finger is presented as button 0.
constexpr int NoFinger = -1;

struct InputState {
    std::array<Switch, Input::ButtonCount> buttons;
    std::array<Switch, KeyCount> keys;
    Vector2 position;
    bool placed = false;
    /// In the order the fingers went down.
    std::vector<Touch> touches;
    /// The finger that drives button 0, or NoFinger.
    int primaryFinger = NoFinger;
    /// The events of the current frame.
    std::vector<InputEvent> frame;
};

InputState& State() noexcept {
    static InputState state;
    return state;
}

// Null for a number out of range, which the pointer getters answer with false.
const Switch* ButtonOf(int button) noexcept {
    if (button < 0 || button >= Input::ButtonCount) {
        return nullptr;
    }
    return &State().buttons[static_cast<std::size_t>(button)];
}

const Switch& KeyOf(Key key) noexcept {
    ZELTO_ASSERT(static_cast<int>(key) < KeyCount, "not a key");
    return State().keys[static_cast<std::size_t>(key)];
}

// The result points into the touches vector, so it must not be kept across a push_back or an
// erase. It may be a touch that has already ended in this frame.
Touch* FindAny(int fingerId) noexcept {
    std::vector<Touch>& touches = State().touches;
    const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
    return found == touches.end() ? nullptr : &*found;
}

/// The finger's touch while it is on the screen (not lifted in this frame).
Touch* FindDown(int fingerId) noexcept {
    Touch* touch = FindAny(fingerId);
    return touch != nullptr && touch->phase != TouchPhase::Ended ? touch : nullptr;
}

void Place(Vector2 position) noexcept {
    State().position = position;
    State().placed = true;
}

void MoveTouch(Touch& touch, Vector2 position) noexcept {
    touch.position = position;
    // A touch that began in this frame stays Began however far it moves, or the game would miss
    // its start.
    if (touch.phase != TouchPhase::Began) {
        touch.phase = TouchPhase::Moved;
    }
    if (touch.fingerId == State().primaryFinger) {
        Place(position);
    }
}

void TouchDown(int fingerId, Vector2 position) {
    InputState& state = State();
    // A second down from a finger already on the screen counts as a move, so no finger is listed
    // twice.
    if (Touch* down = FindDown(fingerId)) {
        MoveTouch(*down, position);
        return;
    }
    if (Touch* lifted = FindAny(fingerId)) {
        // Lifted and down again within the frame: the finger is back.
        lifted->position = position;
        // The entry is reused and keeps its old place in the order. Its Ended phase is lost, but
        // if the finger drove button 0, that button still shows up for this frame.
        lifted->phase = TouchPhase::Began;
    } else {
        state.touches.push_back({fingerId, position, TouchPhase::Began});
    }
    // With fingers 1 and 2 down, lifting 1 releases button 0 and 2 does not inherit it; the next
    // finger to land takes it over.
    if (state.primaryFinger == NoFinger) {
        state.primaryFinger = fingerId;
        Place(position);
        state.buttons[0].Press();
    }
}

void TouchUp(int fingerId, Vector2 position) {
    InputState& state = State();
    Touch* touch = FindDown(fingerId);
    if (touch == nullptr) {
        return;
    }
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    if (fingerId == state.primaryFinger) {
        state.primaryFinger = NoFinger;
        Place(position);
        state.buttons[0].Release();
    }
}

void Apply(const InputEvent& event) {
    InputState& state = State();
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            Place(event.position);
            // For pointer events id is the button number and must lie from 0 to ButtonCount - 1,
            // as it indexes the array directly.
            state.buttons[static_cast<std::size_t>(event.id)].Press();
            break;
        case InputEvent::Kind::PointerUp:
            Place(event.position);
            state.buttons[static_cast<std::size_t>(event.id)].Release();
            break;
        case InputEvent::Kind::PointerMove:
            Place(event.position);
            break;
        case InputEvent::Kind::TouchDown:
            TouchDown(event.id, event.position);
            break;
        case InputEvent::Kind::TouchMove:
            // A move from a finger that is not down, or that lifted earlier in this frame, is
            // dropped.
            if (Touch* touch = FindDown(event.id)) {
                MoveTouch(*touch, event.position);
            }
            break;
        case InputEvent::Kind::TouchUp:
            TouchUp(event.id, event.position);
            break;
        case InputEvent::Kind::KeyDown:
            state.keys[static_cast<std::size_t>(event.key)].Press();
            break;
        case InputEvent::Kind::KeyUp:
            state.keys[static_cast<std::size_t>(event.key)].Release();
            break;
    }
}

}  // namespace

bool Input::PointerHeld(int button) noexcept {
    const Switch* state = ButtonOf(button);
    return state != nullptr && state->held;
}

bool Input::PointerDown(int button) noexcept {
    const Switch* state = ButtonOf(button);
    return state != nullptr && state->down;
}

bool Input::PointerUp(int button) noexcept {
    const Switch* state = ButtonOf(button);
    return state != nullptr && state->up;
}

Vector3 Input::pointerPosition() noexcept {
    return {State().position.x, State().position.y, 0.0f};
}

bool Input::pointerPlaced() noexcept {
    return State().placed;
}

int Input::touchCount() noexcept {
    return static_cast<int>(State().touches.size());
}

const Touch& Input::GetTouch(int index) {
    ZELTO_ASSERT(index >= 0 && index < touchCount(), "touch index out of range");
    return State().touches[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) noexcept {
    return FindAny(fingerId);
}

bool Input::GetKey(Key key) noexcept {
    return KeyOf(key).held;
}

bool Input::GetKeyDown(Key key) noexcept {
    return KeyOf(key).down;
}

bool Input::GetKeyUp(Key key) noexcept {
    return KeyOf(key).up;
}

std::span<const InputEvent> Input::frameEvents() noexcept {
    return State().frame;
}

void Input::TakeSnapshot() {
    InputState& state = State();
    for (Switch& button : state.buttons) {
        button.down = false;
        button.up = false;
    }
    for (Switch& key : state.keys) {
        key.down = false;
        key.up = false;
    }
    // Ended touches were kept so the game could see the lift. They go before the new events are
    // applied, so a finger that lands again in a later frame joins the end of the list.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        // Stationary is what remains when a finger has no event in this frame; it also ends Began,
        // which lets MoveTouch report Moved from now on.
        touch.phase = TouchPhase::Stationary;
    }
    // Clearing must come before the swap, or the previous frame's events would return to the queue
    // and be applied again. The swap leaves the queue empty and lets the two vectors trade their
    // storage instead of allocating each frame.
    state.frame.clear();
    std::swap(state.frame, detail::PendingInputEvents());
    for (const InputEvent& event : state.frame) {
        Apply(event);
    }
}

void Input::ResetForTests() {
    State() = InputState();
    detail::PendingInputEvents().clear();
}

}  // namespace Engine
