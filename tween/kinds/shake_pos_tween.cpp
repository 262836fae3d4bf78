/*
 * Draws the key positions of a shake once, when the tween is made, and afterwards only samples
 * that list, so evaluating the same time twice gives the same position.
 */
#include "tween/kinds/shake_pos_tween.h"

#include "easing/interpolations.h"
#include "engine/core/random.h"
#include "tween/detail/shake_keys.h"

#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Random;
using Engine::Vector3;

ShakePosTween::ShakePosTween(std::vector<Vector3> positions) : positions(std::move(positions)) {}

std::shared_ptr<ShakePosTween> ShakePosTween::Shake(Vector3 currentPos, float minDistance, float maxDistance,
                                                    int nSamples) {
    return std::make_shared<ShakePosTween>(detail::ShakeKeys(currentPos, nSamples, [&] {
        // The direction is drawn before the distance; swapping the two would turn the same random
        // sequence into a different shake.
        const Vector3 direction = Random::OnUnitSphere();
        const float distance = Random::Range(minDistance, maxDistance);
        return currentPos + direction * distance;
    }));
}

void ShakePosTween::Interpolate(Vector3& pos, Quaternion&, Vector3&, float normalizedTime) {
    // With five keys the spacing is 0.25, so time 0.375 lies half way between the second and
    // third.
    pos = Interpolations::Sample(positions, normalizedTime);
}

void ShakePosTween::Predict(Vector3&, Quaternion&, Vector3&) {}

}  // namespace Zelto::Tween
