/*
 * Computes the positions of a jump. The factories fix both ends when the step is built,
 * Interpolate adds the arc to the straight path, and Predict gives the landing point.
 */
#include "tween/kinds/jump_tween.h"

#include "engine/math/mathf.h"

namespace Zelto::Tween {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

JumpTween::JumpTween(Vector3 startPos, Vector3 endPos, Vector3 jumpMovement) noexcept
    : startPos(startPos), endPos(endPos), jumpMovement(jumpMovement) {}

std::shared_ptr<JumpTween> JumpTween::Jump(Vector3 currentPos, Vector3 jumpMovement) {
    return std::make_shared<JumpTween>(currentPos, currentPos, jumpMovement);
}

std::shared_ptr<JumpTween> JumpTween::JumpTo(Vector3 currentPos, Vector3 targetPos, Vector3 jumpMovement) {
    return std::make_shared<JumpTween>(currentPos, targetPos, jumpMovement);
}

void JumpTween::Interpolate(Vector3& pos, Quaternion&, Vector3&, float normalizedTime) {
    const float t = normalizedTime;
    // Only the travel is clamped; the arc below is not.
    const Vector3 base = startPos + (endPos - startPos) * Mathf::Clamp01(t);
    // |2t - 1|, the second half written as the arc's own formula gives it.
    const float a = t < 0.5f ? 1.0f - 2.0f * t : ((t - 0.5f) * 2.0f - 1.0f) + 1.0f;
    // At t = 0.25, a is 0.5 and the lift 0.75 of jumpMovement; at t = 0.5, a is 0 and the lift is
    // whole.
    pos = base + jumpMovement * (1.0f - a * a);
}

void JumpTween::Predict(Vector3& pos, Quaternion&, Vector3&) {
    pos = endPos;
}

}  // namespace Zelto::Tween
