/*
 * Computes positions along a curve between two points that the factories fix when the step is
 * built, so later changes to the object do not shift the path.
 */
#include "tween/kinds/position_tween.h"

#include "base/assert.h"

#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

PositionTween::PositionTween(Vector3 startPos, Vector3 endPos, Easing::EasingFunction easingFunction)
    : startPos(startPos), endPos(endPos), easingFunction(std::move(easingFunction)) {
    // The member is tested through this, because the parameter of the same name has already been
    // moved from.
    ZELTO_ASSERT(this->easingFunction, "a position tween needs a curve");
}

std::shared_ptr<PositionTween> PositionTween::Move(Vector3 currentPos, Vector3 movement,
                                                   Easing::EasingFunction easingFunction) {
    return std::make_shared<PositionTween>(currentPos, currentPos + movement, std::move(easingFunction));
}

std::shared_ptr<PositionTween> PositionTween::MoveTo(Vector3 currentPos, Vector3 targetPos,
                                                     Easing::EasingFunction easingFunction) {
    return std::make_shared<PositionTween>(currentPos, targetPos, std::move(easingFunction));
}

void PositionTween::Interpolate(Vector3& pos, Quaternion&, Vector3&, float normalizedTime) {
    // From 0 to 10, a curve value of 1.1 gives 11.
    pos = startPos + (endPos - startPos) * easingFunction(normalizedTime);
}

void PositionTween::Predict(Vector3& pos, Quaternion&, Vector3&) {
    // The exact end, whatever the curve returns at time 1.
    pos = endPos;
}

}  // namespace Zelto::Tween
