/*
 * Draws the key scales of a shake once, when the tween is made, and afterwards only samples that
 * list. All randomness is therefore spent at building time, and playing the tween draws nothing
 * more.
 */
#include "tween/kinds/shake_scale_tween.h"

#include "base/assert.h"
#include "easing/interpolations.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "tween/detail/shake_keys.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Random;
using Engine::Vector3;

ShakeScaleTween::ShakeScaleTween(std::vector<Vector3> scalePoints) : scalePoints(std::move(scalePoints)) {}

std::shared_ptr<ShakeScaleTween> ShakeScaleTween::Shake(Vector3 currentScale, float minScaleDif,
                                                        float maxScaleDif, int nSamples) {
    return std::make_shared<ShakeScaleTween>(detail::ShakeKeys(currentScale, nSamples, [&] {
        // One draw serves the whole vector, which keeps its proportions: a draw of 0.1 turns (1,
        // 2, 1) into (1.1, 2.2, 1.1). A draw of -1 gives a scale of zero, and anything lower
        // mirrors the object.
        return currentScale * (1.0f + Random::Range(minScaleDif, maxScaleDif));
    }));
}

void ShakeScaleTween::Interpolate(Vector3&, Quaternion&, Vector3& scale, float normalizedTime) {
    // With three keys the spacing is 0.5, so time 0.25 lies half way between the first and second.
    scale = Interpolations::Sample(scalePoints, normalizedTime);
}

void ShakeScaleTween::Predict(Vector3&, Quaternion&, Vector3&) {}

Vector3 ShakeScaleTween::GetScale(float normalizedTime) const {
    const auto count = static_cast<int>(scalePoints.size());
    ZELTO_ASSERT(count > 0, "a shake has at least one key scale");
    if (count == 1) {
        return scalePoints[0];
    }
    const float x = static_cast<float>(count) * normalizedTime;
    const int i = std::clamp(static_cast<int>(std::floor(x)), 0, count - 2);
    const auto index = static_cast<std::size_t>(i);
    return Vector3::Lerp(scalePoints[index], scalePoints[index + 1],
                         Engine::Mathf::Clamp01(x - static_cast<float>(i)));
}

}  // namespace Zelto::Tween
