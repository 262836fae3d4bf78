#pragma once

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/render/particle.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace Engine {

class RenderModule;

/// A simple emitter: while playing it emits particles from its object's world position in random
/// directions (the engine's shared Random), `emissionRate` per second plus `burstCount` at the start of
/// each cycle of `duration` seconds; each lives `startLifetime` seconds, moving at a speed drawn between
/// `startSpeed` x (1 - `startSpeedSpread`) and `startSpeed` under `gravityModifier` times the engine's
/// gravity (9.81 down). Over its life a particle's size goes linearly from `startSize` to `startSize` x
/// `endSizeScale`, and its colour from `startColor` to `startColor` x `endTint` (a transparent tint fades
/// it out). Speed and size scale with the object's world scale (its largest axis). Particles live in world
/// space and are simulated in the rendering stage of every frame while the system runs. A system that is
/// shown (starts running) with `playOnAwake` plays; one that is hidden stops and loses its particles.
class ParticleSystem final : public Behaviour {
  public:
    /// The most particles a file may give one system (`maxParticles`); a burst takes at most
    /// `maxParticles`. Files beyond either fail to load: every particle is kept in memory and simulated
    /// each frame.
    static constexpr int ParticleLimit = 100'000;

    float duration = 5.0f;
    /// Starts a new cycle at the end of each; otherwise it stops emitting after one.
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    /// The share of `startSpeed` a particle may lack, from 0 (all at `startSpeed`) to 1.
    float startSpeedSpread = 0.0f;
    float startSize = 1.0f;
    float endSizeScale = 1.0f;
    Color startColor = Color::white;
    Color endTint = Color::white;
    float emissionRate = 10.0f;
    int burstCount = 0;
    int maxParticles = 1000;
    float gravityModifier = 0.0f;

    ParticleSystem();
    ~ParticleSystem() override;

    /// Starts emitting from the start of a cycle; nothing happens while it plays already.
    void Play();
    /// Stops emitting; the live particles play out.
    void Stop() noexcept;
    /// Drops every particle.
    void Clear() noexcept { particles_.clear(); }
    /// From Play until Stop, or, without `loop`, until its cycle is over and its last particle gone.
    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }
    [[nodiscard]] bool isEmitting() const noexcept { return emitting_; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
    /// Oldest first.
    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return particles_; }
    /// Advances the particles and the emission by `deltaTime` seconds, as every frame does.
    void Simulate(float deltaTime);

    ZELTO_REFLECT(ParticleSystem, (),
                  (duration, loop, playOnAwake, startLifetime, startSpeed, startSpeedSpread, startSize,
                   endSizeScale, startColor, endTint, emissionRate, burstCount, maxParticles,
                   gravityModifier))

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    /// Seconds into the current cycle.
    float cycleTime_ = 0.0f;
    /// The fraction of a particle carried over from earlier steps.
    float emissionCarry_ = 0.0f;
};

}  // namespace Engine
