#pragma once

namespace ZeltoGame::Components {

/// A barrier across the road (MovablePlatformSerialized): deadly to ride into until its button is hit.
struct MovablePlatformComp {
    /// The button was hit: the barrier is open.
    bool isActivated;
};

}  // namespace ZeltoGame::Components
