#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <cstdint>
#include <memory>

namespace Zelto::Tween {

/// A decaying swing about `midRotation`: `numberOfShakes` periods between the turns by `shakeAmount`
/// to either side, the amplitude shrinking from `shakeAmount` to nothing (fast at first). It starts
/// half way between the two sides, which is `midRotation`, and ends there.
///
/// Meant for amplitudes up to 90 degrees: beyond that the two sides lie more than 180 degrees apart
/// and the shorter-arc interpolation between them swings the other way round.
class RotationSwingTween final : public Tween {
  public:
    RotationSwingTween(Engine::Quaternion shakeAmount, Engine::Quaternion midRotation,
                       std::int32_t numberOfShakes) noexcept;

    /// About currentRotation.
    [[nodiscard]] static std::shared_ptr<RotationSwingTween> Swing(Engine::Quaternion currentRotation,
                                                                   Engine::Quaternion amount,
                                                                   std::int32_t numberOfShakes);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    /// Nothing: the swing ends at midRotation, where it began.
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    Engine::Quaternion shakeAmount;
    Engine::Quaternion midRotation;
    std::int32_t numberOfShakes;
};

}  // namespace Zelto::Tween
