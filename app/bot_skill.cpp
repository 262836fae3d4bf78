/*
 * Turns one seeded sequence and a skill into the bot's delays, aim and oversights. StartLevel
 * restarts the sequence and each draw moves it on. The order of calls is therefore part of the
 * result: adding, dropping or swapping a draw changes what follows within the level.
 */
#include "app/bot_skill.h"

#include "base/assert.h"

#include <cmath>

namespace Zelto::App {

BotSkill::BotSkill(std::uint32_t seed, float skill)
    : seed_(seed), random_(LevelSeed(seed, 0)), skill_(skill) {
    ZELTO_ASSERT(skill >= 0.0f && skill <= 1.0f, "a skill is from 0 to 1");
}

std::uint32_t BotSkill::LevelSeed(std::uint32_t seed, std::int32_t level) noexcept {
    constexpr std::uint32_t GoldenRatio = 0x9E3779B9u;
    // Unsigned arithmetic wraps: level 2 doubles the constant to 0x3C6EF372, and seed 5 then gives
    // 0x3C6EF377.
    return seed ^ (static_cast<std::uint32_t>(level) * GoldenRatio);
}

void BotSkill::StartLevel(std::int32_t level) {
    random_ = Engine::Random::Stream(LevelSeed(seed_, level));
}

int BotSkill::ExtraFrames(int slowest) {
    // Skill 1 draws nothing here, so it plays exactly as the practised player always has.
    if (clumsiness() <= 0.0f) {
        return 0;
    }
    // At skill 0.5 a slowest of 40 gives at most 20 extra frames.
    const int most = static_cast<int>(std::lround(clumsiness() * static_cast<float>(slowest)));
    return random_.Range(0, most + 1);
}

int BotSkill::StartFrames() {
    const int practised = random_.Range(20, 41);
    return practised + ExtraFrames(SlowestStartFrames);
}

int BotSkill::RecoveryFrames() {
    const int practised = random_.Range(6, 15);
    return practised + ExtraFrames(SlowestRecoveryFrames);
}

Engine::Vector2 BotSkill::TouchJitter() {
    const float x = random_.Range(-0.04f, 0.04f);
    const float y = random_.Range(-0.04f, 0.04f);
    return {x, y};
}

float BotSkill::ToleranceShare() {
    return random_.Range(0.6f, 1.0f);
}

Engine::Vector3 BotSkill::AimError() {
    if (clumsiness() <= 0.0f) {
        return Engine::Vector3::zero;
    }
    // At skill 0.5 the scale is 2 units; the circle's y becomes the ground's z.
    const Engine::Vector2 stray = random_.InsideUnitCircle() * (clumsiness() * WidestAimError);
    return {stray.x, 0.0f, stray.y};
}

bool BotSkill::OverlooksTarget() {
    if (clumsiness() <= 0.0f) {
        return false;
    }
    // At skill 0.5 the threshold is 0.25.
    return random_.Value() < clumsiness() * MostOftenSkipped;
}

}  // namespace Zelto::App
