#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>
#include <vector>

namespace Zelto::Tween {

/// Shakes the local scale through random key scales, piecewise linearly at equal spacing in
/// normalized time, without a curve; it begins and ends at the scale it was made around.
class ShakeScaleTween final : public Tween {
  public:
    explicit ShakeScaleTween(std::vector<Engine::Vector3> scalePoints);

    /// nSamples keys: currentScale first and last, and between them nSamples - 2 scales
    /// currentScale * (1 + d), d drawn in [minScaleDif, maxScaleDif] from Engine::Random, the same
    /// factor on all three components. nSamples must be at least 1.
    [[nodiscard]] static std::shared_ptr<ShakeScaleTween> Shake(Engine::Vector3 currentScale,
                                                                float minScaleDif, float maxScaleDif,
                                                                int nSamples);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    /// Nothing: the shake ends where it began.
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    std::vector<Engine::Vector3> scalePoints;

  private:
    friend struct ShakeScaleTweenTestAccess;

    /// A second sampling of the keys, kept beside Interpolate and used by nothing: with c keys and
    /// x = c * t, the blend from key i = min(c - 2, floor(x)) to key i + 1 at clamp(x - i, 0, 1), so the
    /// last key is reached at t = (c - 1) / c. One key gives itself; a time below 0 the first key.
    [[nodiscard]] Engine::Vector3 GetScale(float normalizedTime) const;
};

}  // namespace Zelto::Tween
