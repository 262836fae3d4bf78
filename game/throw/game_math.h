#pragma once

#include "engine/math/vector3.h"

namespace ZeltoGame {

/// Ballistic and jump formulas, all in single precision. Gravity is a positive magnitude pulling
/// toward -y where it is a number, a full acceleration where it is a vector. No argument is checked: a
/// zero speed or duration gives non-finite results. The throw uses PredictPos and PredictInitYVel,
/// with Constants::StartSpeedXZ and Constants::Gravity; the other four are general formulas.
class GameMath {
  public:
    GameMath() = delete;

    /// The point after `distancePassed` along the horizontal unit direction `xzDir`, reached at
    /// `horizontalSpeed`: t = distancePassed / horizontalSpeed, height startY + t * verticalInitSpeed -
    /// gravity / 2 * t^2. `startPos.y` and `xzDir.y` take no part.
    [[nodiscard]] static Engine::Vector3 PredictPos(Engine::Vector3 startPos, Engine::Vector3 xzDir,
                                                    float distancePassed, float horizontalSpeed, float startY,
                                                    float verticalInitSpeed, float gravity) noexcept;
    /// The vertical start speed that brings an arc from `startY` to `endY` in `flyingDuration`.
    [[nodiscard]] static float PredictInitYVel(float startY, float endY, float gravity,
                                               float flyingDuration) noexcept;
    /// The height at `time` of an arc starting at `startY` with vertical speed `initSpeed`.
    [[nodiscard]] static float PredictYPos(float startY, float initSpeed, float gravity, float time) noexcept;
    /// The start velocity that reaches `endPos` from `startPos` after `duration` under `gravity`.
    [[nodiscard]] static Engine::Vector3 TrajectoryGetStartVelocity(Engine::Vector3 startPos,
                                                                    Engine::Vector3 endPos,
                                                                    Engine::Vector3 gravity,
                                                                    float duration) noexcept;
    /// The position at `time` of a body starting at `startPos` with `startVel` under `gravity`.
    [[nodiscard]] static Engine::Vector3 TrajectoryPredictPos(Engine::Vector3 startPos,
                                                              Engine::Vector3 startVel,
                                                              Engine::Vector3 gravity, float time) noexcept;
    /// An eased jump: from `startY` up to `topY` (easing out) over the first half of the normalized
    /// time, then down to `endY` (easing in) from 0.5 on; the ends hold outside [0, 1].
    [[nodiscard]] static float CalculateJumpingY(float normalizedTime, float startY, float topY,
                                                 float endY) noexcept;
};

}  // namespace ZeltoGame
