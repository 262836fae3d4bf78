#pragma once

namespace ZeltoGame::UI {

/// One-frame event: the toggle finished sliding to `enabled`; the next frame stores it.
struct ToggleChangedComp {
    bool enabled;
};

}  // namespace ZeltoGame::UI
