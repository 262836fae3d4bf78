/*
 * Draws a line between two positions through a line renderer, either as two points each frame or
 * as a sampled curve pushed sideways by a weighted sine. Both curves share one wobble timer but
 * drive it differently: UpdateLine advances it per point and restarts it, while UpdateLineAfterHit
 * advances it once per call and leaves it running. Awake has to come first, since it fetches the
 * renderer.
 */
#include "game/targets/joint_renderer_mono.h"

#include "ecs/world/dtime.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace ZeltoGame::Mono {
namespace {

/// The points of a line of length `distance`: 4 a unit, at least 3.
int PointCount(float distance) {
    // The cast drops the fraction: a length of 2.6 gives 10.4 and so 10 points. Any length below 1
    // gives 3, which keeps the `count - 1` divisors above zero.
    return static_cast<int>(std::max(3.0f, 4.0f * distance));
}

/// The wobble's weight at `c` along the line: rising to the middle, falling after it.
float MiddleWeight(float c) {
    // Peaks at 0.5 in the middle and is 0 at both ends, so the curve stays pinned to its two
    // positions; 0.25 and 0.75 both weigh 0.25.
    return c > 0.5f ? 1.0f - c : c;
}

}  // namespace

void JointRendererMono::Awake() {
    lineRenderer_ = sceneObject()->GetBehaviour<Engine::LineRenderer>();
    lineRenderer_->SetPositionCount(2);
}

void JointRendererMono::Update() {
    lineRenderer_->SetPosition(0, transform()->position());
    lineRenderer_->SetPosition(1, connectedPlatform->position());
}

void JointRendererMono::UpdateLine(Engine::Vector3 startPos, Engine::Vector3 endPos) {
    const float distance = Engine::Vector3::Distance(startPos, endPos);
    const int count = PointCount(distance);
    lineRenderer_->SetPositionCount(count);
    for (int k = 0; k < count; ++k) {
        jiggleTimer_.Update(Zelto::Ecs::DTime::deltaTime);
        const float c = static_cast<float>(k) / static_cast<float>(count - 1);
        const float s = std::sin(distance + c * (jiggleTimer_.NormalizedTime() + 5.0f) * Engine::Mathf::PI);
        // With a length of 6, the middle point and `s` = 1 this is 0.1 * 0.5 = 0.05, which the
        // factor 5 below turns into 0.25 units sideways.
        const float amplitude = (distance / 60.0f) * MiddleWeight(c) * s;
        lineRenderer_->SetPosition(k, startPos + (endPos - startPos) * Engine::Mathf::Clamp01(c) +
                                          Engine::Vector3::right * amplitude * 5.0f);
    }
    jiggleTimer_.Restart();
}

void JointRendererMono::UpdateLineAfterHit(Engine::Vector3 startPos, Engine::Vector3 endPos) {
    const float distance = Engine::Vector3::Distance(startPos, endPos);
    const int count = PointCount(distance);
    lineRenderer_->SetPositionCount(count);
    jiggleTimer_.Update(Zelto::Ecs::DTime::deltaTime);
    const float t = jiggleTimer_.NormalizedTime();
    // At `t` = 0.4 the factor is 0.6; from 0.9 on it stays at 0.1, so the line never comes fully
    // to rest.
    const float fade = std::max(0.1f, 1.0f - t);
    for (int k = 0; k < count; ++k) {
        const float c = static_cast<float>(k) / static_cast<float>(count - 1);
        // Here `t` shifts the phase, by 20 radians as it goes from 0 to 1, a little over three
        // full swings.
        const float s = std::sin(t * 20.0f + distance + c * 5.0f * Engine::Mathf::PI);
        const float amplitude = (distance / 60.0f) * fade * MiddleWeight(c) * s;
        lineRenderer_->SetPosition(k, startPos + (endPos - startPos) * Engine::Mathf::Clamp01(c) +
                                          Engine::Vector3::right * amplitude);
    }
}

}  // namespace ZeltoGame::Mono
