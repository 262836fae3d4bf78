#pragma once

#include "engine/core/random.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <cstdint>

namespace Zelto::App {

/// How well the bot plays: every draw of its reaction and its precision, from a sequence of the
/// engine's generator of its own (so a seed and a skill give one run on every toolchain, and the
/// game's own draws neither move nor follow it). The sequence starts afresh at each level, from the
/// seed and the level counter, so a level draws the same whatever was played before it. At skill 1
/// it draws only the small variations of a practised player; below 1 its reactions slow down, its aim
/// strays and it sometimes overlooks a target, the more the lower the skill.
class BotSkill {
  public:
    /// Extra frames of reaction at skill 0, before the first throw and between throws.
    static constexpr int SlowestStartFrames = 40;
    static constexpr int SlowestRecoveryFrames = 30;
    /// How far, in world units on the ground, the aim may stray at skill 0.
    static constexpr float WidestAimError = 4.0f;
    /// The chance at skill 0 to overlook a target.
    static constexpr float MostOftenSkipped = 0.5f;

    /// `skill` from 0 to 1. Until StartLevel it draws as level 0 does.
    BotSkill(std::uint32_t seed, float skill);

    /// The seed of the draws of the level with counter `level`: `seed` XOR (`level` times 0x9E3779B9,
    /// modulo 2^32). For one seed every counter has a sequence of its own (the multiplier is odd),
    /// the golden ratio's bits set neighbouring counters far apart, and level 0 draws the seed's
    /// own sequence.
    [[nodiscard]] static std::uint32_t LevelSeed(std::uint32_t seed, std::int32_t level) noexcept;

    /// The level with counter `level` begins (its first try; its retries draw on): the draws start
    /// afresh from LevelSeed.
    void StartLevel(std::int32_t level);

    [[nodiscard]] float skill() const noexcept { return skill_; }

    /// Frames before the first throw of a level.
    [[nodiscard]] int StartFrames();
    /// Frames after a throw before the next may begin.
    [[nodiscard]] int RecoveryFrames();
    /// Where the finger goes down, as a share of the screen's size added to the usual touch point.
    [[nodiscard]] Engine::Vector2 TouchJitter();
    /// The share of the usual precision at which a throw is let go.
    [[nodiscard]] float ToleranceShare();
    /// The mistake of a throw's aim on the ground (x, z); zero at skill 1.
    [[nodiscard]] Engine::Vector3 AimError();
    /// Whether the target just marked is overlooked; never at skill 1.
    [[nodiscard]] bool OverlooksTarget();

  private:
    /// 0 at skill 1, 1 at skill 0.
    [[nodiscard]] float clumsiness() const noexcept { return 1.0f - skill_; }
    /// Up to `slowest` frames more, in step with the clumsiness.
    [[nodiscard]] int ExtraFrames(int slowest);

    std::uint32_t seed_;
    Engine::Random::Stream random_;
    float skill_;
};

}  // namespace Zelto::App
