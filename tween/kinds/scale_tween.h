#pragma once

#include "easing/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>

namespace Zelto::Tween {

/// Grows or shrinks the local scale from `startScale` to `endScale` along its curve, not clamped.
class ScaleTween final : public Tween {
  public:
    ScaleTween(Engine::Vector3 startScale, Engine::Vector3 endScale, Easing::EasingFunction easingFunction);

    /// From currentScale to currentScale multiplied component by component by `scaleAmount`.
    [[nodiscard]] static std::shared_ptr<ScaleTween> Scale(Engine::Vector3 currentScale,
                                                           Engine::Vector3 scaleAmount,
                                                           Easing::EasingFunction easingFunction);
    [[nodiscard]] static std::shared_ptr<ScaleTween> ScaleTo(Engine::Vector3 currentScale,
                                                             Engine::Vector3 targetScale,
                                                             Easing::EasingFunction easingFunction);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    Engine::Vector3 startScale;
    Engine::Vector3 endScale;
    /// Must hold a curve.
    Easing::EasingFunction easingFunction;
};

}  // namespace Zelto::Tween
