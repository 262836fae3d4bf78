/*
 * Checks that a seeded BotSkill repeats a run exactly and that falling skill makes play slower and
 * less accurate. The Draws helpers flatten a run into one vector of floats, so whole sequences
 * compare in a single expectation. Draws follow one another in a sequence, so tests that compare
 * two runs build a fresh bot for each and make the same calls in the same order. The skill
 * comparison works on sums and shares over many throws instead of exact values.
 */
#include "app/bot_skill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Zelto::App {
namespace {

/// A run of every kind of draw, in the order a throw makes them.
std::vector<float> Draws(BotSkill& bot, int throws) {
    // StartFrames is drawn once and each throw adds seven values, so 20 throws give 1 + 7 * 20 =
    // 141 floats.
    std::vector<float> draws{static_cast<float>(bot.StartFrames())};
    for (int i = 0; i < throws; ++i) {
        draws.push_back(bot.OverlooksTarget() ? 1.0f : 0.0f);
        const Engine::Vector2 jitter = bot.TouchJitter();
        const Engine::Vector3 error = bot.AimError();
        // A braced list is evaluated left to right, so ToleranceShare is drawn before
        // RecoveryFrames; plain function arguments would leave that order open.
        draws.insert(draws.end(), {jitter.x, jitter.y, bot.ToleranceShare(), error.x, error.z,
                                   static_cast<float>(bot.RecoveryFrames())});
    }
    return draws;
}

std::vector<float> Draws(std::uint32_t seed, float skill, int throws) {
    BotSkill bot(seed, skill);
    return Draws(bot, throws);
}

TEST(BotSkill, ASeedAndASkillDrawOneSequenceThatTheSeedChanges) {
    for (const float skill : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(skill);
        EXPECT_EQ(Draws(1, skill, 20), Draws(1, skill, 20));
        EXPECT_NE(Draws(1, skill, 20), Draws(2, skill, 20));
    }
    EXPECT_NE(Draws(1, 0.5f, 20), Draws(1, 0.4f, 20));
}

TEST(BotSkill, ALevelDrawsFromItsSeedAndCounterWhateverWasDrawnBefore) {
    /// The draws of `level` after `before` throws of other levels.
    const auto levelDraws = [](std::uint32_t seed, std::int32_t level, int before) {
        BotSkill bot(seed, 0.5f);
        for (int i = 0; i < before; ++i) {
            // With `before` at 5 the bot has gone through levels 0 to 4, so level 1 is also
            // checked as a level started a second time.
            bot.StartLevel(i);
            (void)Draws(bot, 3);
        }
        bot.StartLevel(level);
        return Draws(bot, 20);
    };
    for (const std::int32_t level : {0, 1, 11, 2147483647}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(levelDraws(1, level, 0), levelDraws(1, level, 5));
        EXPECT_NE(levelDraws(1, level, 0), levelDraws(1, level - 1, 0));
        EXPECT_NE(levelDraws(1, level, 0), levelDraws(2, level, 0));
    }
    // Level 0 draws the seed's own sequence, as a fresh bot does.
    EXPECT_EQ(levelDraws(7, 0, 0), Draws(7, 0.5f, 20));
    EXPECT_EQ(BotSkill::LevelSeed(7, 0), 7u);
    EXPECT_EQ(BotSkill::LevelSeed(7, 1), 7u ^ 0x9E3779B9u);
    // The result is 2^32 - 0x9E3779B9, as a counter of -1 times that constant gives when it wraps
    // to 32 bits.
    EXPECT_EQ(BotSkill::LevelSeed(0, -1), 0x61C88647u);
}

TEST(BotSkill, PinsTheFirstDrawsOfASeedSoEveryToolchainPlaysTheSameRun) {
    // The engine's generator and mappings are the same everywhere; these are its draws for seed 1.
    BotSkill bot(1, 0.5f);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(bot.StartFrames());
        frames.push_back(bot.RecoveryFrames());
    }
    // Start and recovery frames alternate: 34, 43, 46 and 56 are starts, 10, 23, 20 and 13
    // recoveries. The aim error below is pinned for its place after these eight calls.
    const std::vector<int> pinned{34, 10, 43, 23, 46, 20, 56, 13};
    EXPECT_EQ(frames, pinned);
    const Engine::Vector3 error = bot.AimError();
    EXPECT_EQ(error.x, -0.997699142f);
    EXPECT_EQ(error.z, -1.52628946f);
}

TEST(BotSkill, FallingSkillSlowsReactionsWidensTheAimAndOverlooksMoreTargets) {
    constexpr int Throws = 4000;
    struct Play {
        double startFrames = 0.0;
        double recoveryFrames = 0.0;
        double aimError = 0.0;
        double largestError = 0.0;
        int overlooked = 0;
    };
    const auto measure = [](float skill) {
        BotSkill bot(3, skill);
        Play play;
        for (int i = 0; i < Throws; ++i) {
            play.startFrames += bot.StartFrames();
            play.recoveryFrames += bot.RecoveryFrames();
            const Engine::Vector3 error = bot.AimError();
            const double length = std::sqrt(error.x * error.x + error.z * error.z);
            play.aimError += length;
            play.largestError = std::max(play.largestError, length);
            play.overlooked += bot.OverlooksTarget() ? 1 : 0;
        }
        return play;
    };
    const Play practised = measure(1.0f);
    const Play middling = measure(0.5f);
    const Play clumsy = measure(0.0f);

    EXPECT_EQ(practised.aimError, 0.0);
    EXPECT_EQ(practised.overlooked, 0);
    EXPECT_NEAR(practised.startFrames / Throws, 30.0, 0.5);
    EXPECT_NEAR(practised.recoveryFrames / Throws, 10.0, 0.3);

    EXPECT_LT(practised.startFrames, middling.startFrames);
    EXPECT_LT(middling.startFrames, clumsy.startFrames);
    EXPECT_LT(practised.recoveryFrames, middling.recoveryFrames);
    EXPECT_LT(middling.recoveryFrames, clumsy.recoveryFrames);
    EXPECT_LT(middling.aimError, clumsy.aimError);
    // The bound scales with (1 - skill), so skill 0.5 allows half the widest error; 1e-4 leaves
    // room for float rounding.
    EXPECT_LE(middling.largestError, 0.5 * BotSkill::WidestAimError + 1e-4);
    EXPECT_LE(clumsy.largestError, BotSkill::WidestAimError + 1e-4);
    // For 4000 independent throws the standard deviation of a share is at most sqrt(0.25 / 4000),
    // about 0.008, so a margin of 0.03 is more than three of them.
    EXPECT_NEAR(static_cast<double>(middling.overlooked) / Throws, 0.5 * BotSkill::MostOftenSkipped, 0.03);
    EXPECT_NEAR(static_cast<double>(clumsy.overlooked) / Throws, BotSkill::MostOftenSkipped, 0.03);
}

}  // namespace
}  // namespace Zelto::App
