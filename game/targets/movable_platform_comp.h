#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::Components {

/// A barrier across the road (MovablePlatformSerialized): deadly to ride into until its button is hit.
struct MovablePlatformComp {
    /// The button was hit: the barrier is open.
    bool isActivated;
    ZELTO_REFLECT(MovablePlatformComp, (), ())
};

}  // namespace ZeltoGame::Components
