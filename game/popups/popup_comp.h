#pragma once

#include "ecs/world/entity.h"

#include <vector>

namespace ZeltoGame::UI {

/// A popup's root entity, which is its own close button.
struct PopupComp {
    /// The popup's other entities while it is open, in binding order.
    std::vector<Zelto::Ecs::Entity> childEntities;
    /// Opened through a popup button, so it counts among the open popups that pause play. A popup made
    /// any other way (the level-end popups) closes without touching the count.
    bool counted;
};

}  // namespace ZeltoGame::UI
