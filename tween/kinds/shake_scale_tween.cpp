#include "tween/kinds/shake_scale_tween.h"

#include "engine/core/random.h"
#include "tween/detail/shake_keys.h"
#include "tween/interpolations.h"

#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Random;
using Engine::Vector3;

ShakeScaleTween::ShakeScaleTween(std::vector<Vector3> scalePoints) : scalePoints(std::move(scalePoints)) {}

std::shared_ptr<ShakeScaleTween> ShakeScaleTween::Shake(Vector3 currentScale, float minScaleDif,
                                                        float maxScaleDif, int nSamples) {
    return std::make_shared<ShakeScaleTween>(detail::ShakeKeys(currentScale, nSamples, [&] {
        return currentScale * (1.0f + Random::Range(minScaleDif, maxScaleDif));
    }));
}

void ShakeScaleTween::Interpolate(Vector3&, Quaternion&, Vector3& scale, float normalizedTime) {
    scale = Interpolations::Sample(scalePoints, normalizedTime);
}

void ShakeScaleTween::Predict(Vector3&, Quaternion&, Vector3&) {}

}  // namespace Zelto::Tween
