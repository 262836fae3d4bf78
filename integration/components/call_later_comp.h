#pragma once

#include "ecs/world/entity.h"

#include <functional>

namespace Zelto::ZeltoEcsIntegration::Components {

/// Runs `action` with its entity once `timer` has run out (CallLaterSystem), tested before the frame
/// time is taken off; the component is removed before the action runs, so the action may schedule
/// another call or destroy the entity.
struct CallLaterComp {
    /// Seconds left.
    float timer;
    /// May be empty: the component is then simply removed.
    std::function<void(Ecs::Entity)> action;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
