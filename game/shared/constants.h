#pragma once

namespace ZeltoGame {

/// The game's tuning constants, in world units and seconds.
class Constants {
  public:
    Constants() = delete;

    /// Horizontal speed of a thrown newspaper, units per second.
    static constexpr float StartSpeedXZ = 30.0f;
    /// Gravity of a thrown newspaper, units per second squared (half of it stands in the height formula).
    static constexpr float Gravity = 50.0f;
    /// Horizontal distance between two samples of the aim preview.
    static constexpr float DistanceInterval = 0.5f;
    /// Sideways reach at the shortest and the longest aim.
    static constexpr float MinXDistance = 10.0f;
    static constexpr float MaxXDistance = 50.0f;
    /// Declared with the other reaches; no computation reads them.
    static constexpr float MinYDistance = 2.0f;
    static constexpr float MaxYDistance = 20.0f;
    /// Forward reach at the shortest and the longest aim.
    static constexpr float MinZDistance = 2.5f;
    static constexpr float MaxZDistance = 50.0f;
    /// Duration of a progress-slider change, seconds.
    static constexpr float UiTimer = 0.5f;
    /// Progress gained by a hit and lost by a miss.
    static constexpr float HitPoint = 0.5f;
    /// Taken off the progress before the vehicle order is read from it.
    static constexpr float SliderDelta = 0.25f;
};

}  // namespace ZeltoGame
