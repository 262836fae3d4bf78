#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>
#include <vector>

namespace Zelto::Tween {

/// Shakes the position through random key positions, piecewise linearly at equal spacing in
/// normalized time, without a curve; it begins and ends at the position it was made around.
class ShakePosTween final : public Tween {
  public:
    explicit ShakePosTween(std::vector<Engine::Vector3> positions);

    /// nSamples keys: currentPos first and last, and between them nSamples - 2 points, each a
    /// direction drawn uniformly on the unit sphere and then a distance drawn in [minDistance,
    /// maxDistance] (both from Engine::Random, in that order) away from currentPos. nSamples must be
    /// at least 1; one or two give a shake that does not move.
    [[nodiscard]] static std::shared_ptr<ShakePosTween> Shake(Engine::Vector3 currentPos, float minDistance,
                                                              float maxDistance, int nSamples);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    /// Nothing: the shake ends where it began.
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    std::vector<Engine::Vector3> positions;
};

}  // namespace Zelto::Tween
