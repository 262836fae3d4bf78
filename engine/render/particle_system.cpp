/*
 * Emits particles and moves them, one Simulate call at a time. Play only sets flags and resets the
 * clocks; the next Simulate does the emitting. Each step first ages, moves and removes the
 * existing particles, then emits new ones, which therefore start at age 0 and first move in the
 * following step. playing_ can outlast emitting_ while the last particles of a single cycle live
 * on.
 */
#include "engine/render/particle_system.h"

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0.0f;
    emissionCarry_ = 0.0f;
}

void ParticleSystem::Stop() noexcept {
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
}

void ParticleSystem::Simulate(float deltaTime) {
    // A negative, infinite or NaN step counts as 0, so it cannot spoil ages or positions. A due
    // burst is still emitted.
    const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity += Gravity * (gravityModifier * dt);
        // Uses the velocity just updated by gravity, so swapping these two steps would change the
        // paths.
        particle.position += particle.velocity * dt;
        // A lifetime of 0 or less counts as fully aged, which avoids dividing by zero.
        const float life = particle.lifetime > 0.0f ? Mathf::Clamp01(particle.age / particle.lifetime) : 1.0f;
        particle.size = particle.startSize * Mathf::LerpUnclamped(1.0f, endSizeScale, life);
        particle.color = particle.startColor * Color::LerpUnclamped(Color::white, endTint, life);
    }
    // Keeps the order of the survivors, so the list stays oldest first.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(burstCount);
        }
        // Carries fractions between steps so that low rates still emit. At 10 per second and steps
        // of 0.25, the first step makes 2.5, emits 2 and keeps 0.5; the second reaches 3 and emits
        // 3.
        emissionCarry_ += dt * std::max(0.0f, emissionRate);
        const float whole = std::floor(emissionCarry_);
        emissionCarry_ -= whole;
        // Capped while still a float, because converting a value too large for int is undefined.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0.0f) {
                // Keeps the overshoot so that cycles do not drift: 5.5 seconds into a cycle of 5
                // becomes 0.5. The new cycle's burst comes with the next step.
                cycleTime_ = std::fmod(cycleTime_, duration);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    const Ref<Transform> pose = transform();
    const Vector3 position = pose->position();
    const Vector3 scale = pose->lossyScale();
    // The largest axis regardless of sign: a scale of (1, -3, 2) gives 3.
    const float factor = std::max({Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)});
    // With 990 of 1000 particles alive, a burst of 50 adds just 10; the rest are dropped, not
    // postponed.
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle particle;
        particle.position = position;
        const Vector3 direction = Random::OnUnitSphere();
        // With startSpeed 5, a spread of 0.4 and a random value of 0.5, the speed is 5 x (1 - 0.2)
        // = 4.
        const float speed = startSpeed * (1.0f - Mathf::Clamp01(startSpeedSpread) * Random::Value());
        particle.velocity = direction * (speed * factor);
        particle.startColor = startColor;
        particle.color = startColor;
        particle.startSize = startSize * factor;
        particle.size = particle.startSize;
        particle.lifetime = startLifetime;
        particles_.push_back(particle);
    }
}

}  // namespace Engine
