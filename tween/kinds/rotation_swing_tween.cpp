/*
 * Swings a rotation to both sides of a middle one, with an amplitude that shrinks over the step.
 */
#include "tween/kinds/rotation_swing_tween.h"

#include "easing/easing.h"
#include "easing/interpolations.h"

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

RotationSwingTween::RotationSwingTween(Quaternion shakeAmount, Quaternion midRotation,
                                       std::int32_t numberOfShakes) noexcept
    : shakeAmount(shakeAmount), midRotation(midRotation), numberOfShakes(numberOfShakes) {}

std::shared_ptr<RotationSwingTween> RotationSwingTween::Swing(Quaternion currentRotation, Quaternion amount,
                                                              std::int32_t numberOfShakes) {
    return std::make_shared<RotationSwingTween>(amount, currentRotation, numberOfShakes);
}

void RotationSwingTween::Interpolate(Vector3&, Quaternion& rot, Vector3&, float normalizedTime) {
    // As the amplitude nears identity, both sides close in on midRotation, so the swing dies out
    // there.
    const Quaternion amplitude =
        Quaternion::Slerp(shakeAmount, Quaternion::identity, Easing::SmoothStop2(normalizedTime));
    // The amplitude stands on the left, so it turns the object after midRotation; its inverse
    // gives the opposite side.
    const Quaternion oneSide = Quaternion::Inverse(amplitude) * midRotation;
    const Quaternion otherSide = amplitude * midRotation;
    rot = Quaternion::Slerp(oneSide, otherSide, Interpolations::Swing(normalizedTime, numberOfShakes));
}

// The swing settles at the rotation it started from, so there is no change to predict.
void RotationSwingTween::Predict(Vector3&, Quaternion&, Vector3&) {}

}  // namespace Zelto::Tween
