/*
 * Builds turns between two fixed rotations and evaluates them along an easing curve. Both builders
 * settle the end rotation when the tween is made. Each evaluation then works from the stored ends,
 * not from the rotation passed in, so nothing accumulates from frame to frame.
 */
#include "tween/kinds/rotation_tween.h"

#include "base/assert.h"

#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

RotationTween::RotationTween(Quaternion startRot, Quaternion endRot, Easing::EasingFunction easingFunction)
    : startRot(startRot), endRot(endRot), easingFunction(std::move(easingFunction)) {
    // Reads the member through this->, because the parameter of the same name has been moved from
    // by now.
    ZELTO_ASSERT(this->easingFunction, "a rotation tween needs a curve");
}

std::shared_ptr<RotationTween> RotationTween::Rotate(Quaternion currentRotation, Quaternion rotationAmount,
                                                     Easing::EasingFunction easingFunction) {
    // A current turn of 30 degrees about Y and an amount of 90 degrees about Y give an end of 120.
    return std::make_shared<RotationTween>(currentRotation, rotationAmount * currentRotation,
                                           std::move(easingFunction));
}

std::shared_ptr<RotationTween> RotationTween::RotateTo(Quaternion currentRotation, Quaternion targetRotation,
                                                       Easing::EasingFunction easingFunction) {
    return std::make_shared<RotationTween>(currentRotation, targetRotation, std::move(easingFunction));
}

void RotationTween::Interpolate(Vector3&, Quaternion& rot, Vector3&, float normalizedTime) {
    rot = Quaternion::SlerpUnclamped(startRot, endRot, easingFunction(normalizedTime));
}

void RotationTween::Predict(Vector3&, Quaternion& rotation, Vector3&) {
    // Relies on the curve giving 1 at time 1; otherwise the next step would start from a rotation
    // this tween never reached.
    rotation = endRot;
}

}  // namespace Zelto::Tween
