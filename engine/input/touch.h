#pragma once

#include "engine/math/vector2.h"

#include <cstdint>

namespace Engine {

/// Where a touch is in its life during the current frame.
enum class TouchPhase : std::uint8_t {
    /// The finger went down in this frame.
    Began,
    /// It moved in this frame.
    Moved,
    /// It stayed where it was.
    Stationary,
    /// It lifted in this frame (also when it went down in the same frame); the touch is gone in the
    /// next frame.
    Ended,
};

/// One finger on the screen, as the input snapshot of the frame saw it.
struct Touch {
    /// The finger's id, kept from down to up; ids of lifted fingers are used again.
    int fingerId = 0;
    /// In screen pixels, (0, 0) at the bottom left.
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
