#pragma once

#include "lib/utils/timer.h"

namespace ZeltoGame::UI {

/// The knob slide of a toggle in progress.
struct ToggleAnimComp {
    ZeltoLib::Utils::Timer timer;
};

}  // namespace ZeltoGame::UI
