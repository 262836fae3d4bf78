#pragma once

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <span>

namespace Engine {

/// The pointer, the fingers and the keys as the game reads them: one snapshot per frame, taken in the
/// input-snapshot stage (before the interface's event dispatch and every Update) from the events
/// queued since the previous one (InputFeed). Between snapshots the values stay as they are.
///
/// Pointer button 0 is the left mouse button; on a touch screen the first finger down (while no other
/// finger drives it) is presented as button 0 too, so code written for the mouse works with a finger.
/// A press and a release within one frame give PointerDown and PointerUp both true and PointerHeld
/// false.
class Input {
  public:
    /// The mouse buttons: 0 left, 1 right, 2 middle.
    static constexpr int ButtonCount = 3;

    /// The button is down after this frame's events.
    [[nodiscard]] static bool PointerHeld(int button = 0) noexcept;
    /// The button went down in this frame (also when it went up again in the same frame).
    [[nodiscard]] static bool PointerDown(int button = 0) noexcept;
    /// The button went up in this frame.
    [[nodiscard]] static bool PointerUp(int button = 0) noexcept;
    /// Where the pointer was last seen, in screen pixels with (0, 0) at the bottom left; z is 0.
    [[nodiscard]] static Vector3 pointerPosition() noexcept;
    /// False until an event has given the pointer a position (a fresh engine has none): a pointer
    /// that was never placed is over nothing.
    [[nodiscard]] static bool pointerPlaced() noexcept;

    /// The fingers of this frame, in the order they went down; those that lifted in this frame are
    /// still listed (TouchPhase::Ended).
    [[nodiscard]] static int touchCount() noexcept;
    /// The touch at `index`, below touchCount(). Valid until the next snapshot.
    [[nodiscard]] static const Touch& GetTouch(int index);
    /// The touch of `fingerId` in this frame; null when that finger is not on the screen and did not
    /// lift in this frame. Valid until the next snapshot.
    [[nodiscard]] static const Touch* FindTouch(int fingerId) noexcept;

    /// The key is down after this frame's events.
    [[nodiscard]] static bool GetKey(Key key) noexcept;
    /// The key went down in this frame.
    [[nodiscard]] static bool GetKeyDown(Key key) noexcept;
    /// The key went up in this frame.
    [[nodiscard]] static bool GetKeyUp(Key key) noexcept;

    /// This frame's events in the order they happened, for the interface's dispatch (a press and a
    /// release in one frame make a click) and for recorders. Valid until the next snapshot.
    [[nodiscard]] static std::span<const InputEvent> frameEvents() noexcept;

    /// Takes the snapshot: the per-frame values of the previous frame are cleared and the queued
    /// events applied in order. The input module runs it in the input-snapshot stage.
    static void TakeSnapshot();
    /// No button or key down, no finger, the pointer unplaced at (0, 0), nothing queued.
    static void ResetForTests();
};

}  // namespace Engine
