/*
 * Builds changes of scale between two fixed values and evaluates them along an easing curve. A
 * relative amount is turned into an absolute end scale when the tween is made, so playing it needs
 * no knowledge of how it was asked for.
 */
#include "tween/kinds/scale_tween.h"

#include "base/assert.h"

#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

ScaleTween::ScaleTween(Vector3 startScale, Vector3 endScale, Easing::EasingFunction easingFunction)
    : startScale(startScale), endScale(endScale), easingFunction(std::move(easingFunction)) {
    ZELTO_ASSERT(this->easingFunction, "a scale tween needs a curve");
}

std::shared_ptr<ScaleTween> ScaleTween::Scale(Vector3 currentScale, Vector3 scaleAmount,
                                              Easing::EasingFunction easingFunction) {
    // Component by component, a scale of (1, 2, 3) and an amount of (2, 2, 0.5) end at (2, 4,
    // 1.5).
    return std::make_shared<ScaleTween>(currentScale, Vector3::Scale(currentScale, scaleAmount),
                                        std::move(easingFunction));
}

std::shared_ptr<ScaleTween> ScaleTween::ScaleTo(Vector3 currentScale, Vector3 targetScale,
                                                Easing::EasingFunction easingFunction) {
    return std::make_shared<ScaleTween>(currentScale, targetScale, std::move(easingFunction));
}

void ScaleTween::Interpolate(Vector3&, Quaternion&, Vector3& scale, float normalizedTime) {
    // From 1 to 3, a curve value of 1.1 gives 1 + 2 * 1.1 = 3.2.
    scale = startScale + (endScale - startScale) * easingFunction(normalizedTime);
}

void ScaleTween::Predict(Vector3&, Quaternion&, Vector3& scale) {
    scale = endScale;
}

}  // namespace Zelto::Tween
