#pragma once

#include "engine/input/key.h"
#include "engine/math/vector2.h"

#include <cstdint>

namespace Engine {

/// One thing the pointer, a finger or the keyboard did, as InputFeed queues it and the input
/// snapshot hands it on (Input::frameEvents) in the order it happened.
struct InputEvent {
    enum class Kind : std::uint8_t {
        /// A mouse button went down or up at `position`; `id` is the button (0 is the left one).
        PointerDown,
        PointerUp,
        /// The mouse moved to `position`.
        PointerMove,
        /// The finger `id` went down, moved or lifted at `position`.
        TouchDown,
        TouchMove,
        TouchUp,
        /// `key` went down or up.
        KeyDown,
        KeyUp,
    };

    Kind kind = Kind::PointerMove;
    /// The mouse button or the finger id; 0 for the other kinds.
    int id = 0;
    /// In screen pixels, (0, 0) at the bottom left; zero for keys.
    Vector2 position;
    /// For the key kinds.
    Key key = Key::A;
};

}  // namespace Engine
