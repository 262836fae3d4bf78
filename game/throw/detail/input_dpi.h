#pragma once

#include "engine/input/screen.h"

namespace ZeltoGame::Systems::detail {

/// The dots per inch by which the slide and the swipe measure the pointer: the screen's, or 128 when
/// it reports none.
inline float InputDpi() {
    const float dpi = Engine::Screen::dpi();
    return dpi > 0.0f ? dpi : 128.0f;
}

}  // namespace ZeltoGame::Systems::detail
