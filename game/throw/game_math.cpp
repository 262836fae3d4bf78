/*
 * Evaluates constant-gravity arcs and an eased jump as pure functions without state. The scalar
 * functions subtract gravity as a magnitude, while the Trajectory pair adds it as a signed vector,
 * so the two kinds of argument cannot be exchanged. In each family one function finds the start
 * velocity and another gives the position it leads to.
 */
#include "game/throw/game_math.h"

#include "easing/easing.h"
#include "engine/math/mathf.h"

// The evaluation order of each formula is part of its result: the preview and the flight compute the
// same points with them, and must agree to the last bit.
namespace ZeltoGame {

using Engine::Mathf;
using Engine::Vector3;

Vector3 GameMath::PredictPos(Vector3 startPos, Vector3 xzDir, float distancePassed, float horizontalSpeed,
                             float startY, float verticalInitSpeed, float gravity) noexcept {
    // For example, distance 10 at speed 5 gives t = 2; from height 1 with vertical speed 12 and
    // gravity 10 the height is 1 + 24 - 20 = 5.
    const float t = distancePassed / horizontalSpeed;
    return {startPos.x + xzDir.x * distancePassed,
            startY + t * verticalInitSpeed + t * (t * (gravity * -0.5f)),
            startPos.z + xzDir.z * distancePassed};
}

float GameMath::PredictInitYVel(float startY, float endY, float gravity, float flyingDuration) noexcept {
    // Solves the height formula for the start speed: from 1 to 5 in 2 seconds under gravity 10
    // gives 2 + 10 = 12.
    return (endY - startY) / flyingDuration + gravity * 0.5f * flyingDuration;
}

float GameMath::PredictYPos(float startY, float initSpeed, float gravity, float time) noexcept {
    // Groups the products differently from PredictPos, so the last bits may differ between the
    // two.
    return startY + initSpeed * time + (gravity * -0.5f) * time * time;
}

Vector3 GameMath::TrajectoryGetStartVelocity(Vector3 startPos, Vector3 endPos, Vector3 gravity,
                                             float duration) noexcept {
    return (endPos - startPos - 0.5f * duration * duration * gravity) / duration;
}

Vector3 GameMath::TrajectoryPredictPos(Vector3 startPos, Vector3 startVel, Vector3 gravity,
                                       float time) noexcept {
    return startPos + startVel * time + 0.5f * time * time * gravity;
}

float GameMath::CalculateJumpingY(float normalizedTime, float startY, float topY, float endY) noexcept {
    // Each half is stretched to 0 to 1 for its easing: 0.25 and 0.75 both become 0.5.
    if (normalizedTime < 0.5f) {
        return Mathf::Lerp(startY, topY, Zelto::Tween::Easing::SmoothStop2(2.0f * normalizedTime));
    }
    return Mathf::Lerp(topY, endY, Zelto::Tween::Easing::SmoothStart2((normalizedTime - 0.5f) * 2.0f));
}

}  // namespace ZeltoGame
