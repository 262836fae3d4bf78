#pragma once

#include "engine/input/key.h"
#include "engine/math/vector2.h"

namespace Engine {

/// Where input comes from: the window, the headless bot and tests queue what the mouse, the fingers
/// and the keys do; the next input snapshot (Input) applies it in order. Positions are screen pixels
/// with (0, 0) at the bottom left. Several events may fall into one frame, a press and a release of
/// the same button included.
///
/// The snapshot is forgiving about order, as a window's events can be: a down for a button or finger
/// that is down already counts as a move, an up or a move of a finger that is not down is dropped,
/// an up of a button that is not down only moves the pointer.
class InputFeed {
  public:
    /// A mouse button (0 left, 1 right, 2 middle) goes down or up at `position`.
    static void PointerDown(Vector2 position, int button = 0);
    static void PointerUp(Vector2 position, int button = 0);
    /// The mouse moves to `position`.
    static void PointerMove(Vector2 position);
    /// Button 0 goes down and up at `position` within the next frame: a click.
    static void Tap(Vector2 position);

    /// The finger `fingerId` (0 or more) goes down, moves or lifts.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);

    static void KeyDown(Key key);
    static void KeyUp(Key key);
};

}  // namespace Engine
