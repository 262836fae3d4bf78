#pragma once

#include "easing/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>

namespace Zelto::Tween {

/// Turns the rotation from `startRot` to `endRot` along its curve, by spherical interpolation that is
/// not clamped, so an overshooting curve turns beyond the end.
class RotationTween final : public Tween {
  public:
    RotationTween(Engine::Quaternion startRot, Engine::Quaternion endRot,
                  Easing::EasingFunction easingFunction);

    /// From currentRotation to rotationAmount * currentRotation (the extra turn on the left, about
    /// the axes of the space the pose is taken in).
    [[nodiscard]] static std::shared_ptr<RotationTween> Rotate(Engine::Quaternion currentRotation,
                                                               Engine::Quaternion rotationAmount,
                                                               Easing::EasingFunction easingFunction);
    [[nodiscard]] static std::shared_ptr<RotationTween> RotateTo(Engine::Quaternion currentRotation,
                                                                 Engine::Quaternion targetRotation,
                                                                 Easing::EasingFunction easingFunction);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    Engine::Quaternion startRot;
    Engine::Quaternion endRot;
    /// Must hold a curve.
    Easing::EasingFunction easingFunction;
};

}  // namespace Zelto::Tween
