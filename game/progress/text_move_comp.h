#pragma once

#include "lib/utils/timer.h"

namespace ZeltoGame::Components::UI {

/// The rise and fade of a floating feedback text (PlayerUISystem).
struct TextMoveComp {
    /// The rise and fade clock.
    ZeltoLib::Utils::Timer timer;
};

}  // namespace ZeltoGame::Components::UI
