#pragma once

#include "easing/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>

namespace Zelto::Tween {

/// Moves the position from `startPos` to `endPos` along its curve. The curve's value is not clamped:
/// an overshooting curve carries the position beyond the end.
class PositionTween final : public Tween {
  public:
    PositionTween(Engine::Vector3 startPos, Engine::Vector3 endPos, Easing::EasingFunction easingFunction);

    /// From currentPos by `movement`.
    [[nodiscard]] static std::shared_ptr<PositionTween> Move(Engine::Vector3 currentPos,
                                                             Engine::Vector3 movement,
                                                             Easing::EasingFunction easingFunction);
    /// From currentPos to `targetPos`.
    [[nodiscard]] static std::shared_ptr<PositionTween> MoveTo(Engine::Vector3 currentPos,
                                                               Engine::Vector3 targetPos,
                                                               Easing::EasingFunction easingFunction);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    /// Must hold a curve.
    Easing::EasingFunction easingFunction;
};

}  // namespace Zelto::Tween
