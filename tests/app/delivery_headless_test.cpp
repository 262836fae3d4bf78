// Runs the built `delivery-headless` program: the bot plays the first shipped levels, the same way
// for the same seed.

#include "tests/app/program_run.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Zelto::App {
namespace {

using Testing::Outcome;
using Testing::Quoted;
using Testing::RunShell;

const std::filesystem::path Headless = ZELTO_DELIVERY_HEADLESS_PROGRAM;

/// The run's standard output (the program logs to standard error).
Outcome Play(const std::string& arguments) {
    return RunShell(Quoted(Headless) + " " + arguments, false);
}

TEST(DeliveryHeadless, TheBotPlaysTheSameRunForTheSameSeed) {
    const Outcome first = Play("--bot --levels 2 --seed 7");
    const Outcome second = Play("--bot --levels 2 --seed 7");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_THAT(first.output,
                ::testing::ContainsRegex("^level 0: completed, [0-9]+ hits, [0-9]+ misses, [0-9]+ frames, "
                                         "[0-9.]+ s \\(scenes/levels/level_01\\)\n"
                                         "level 1: completed, "));
    EXPECT_THAT(first.output, ::testing::HasSubstr(
                                  "\n2 levels from level 0, seed 7: 2 completed, 0 failed, 0 unfinished; "));
}

TEST(DeliveryHeadless, StartsAtTheLevelAskedForOrWhereTheSavedProgressStands) {
    const ZeltoLib::Testing::TempDirectory data;
    const Outcome asked = Play("--bot --levels 1 --from 4 --data-dir " + Quoted(data.path()));
    ASSERT_EQ(asked.status, 0) << asked.output;
    EXPECT_THAT(asked.output, ::testing::StartsWith("level 4: completed, "));
    EXPECT_THAT(asked.output, ::testing::HasSubstr("(scenes/levels/level_05)"));

    // Completing it saved the next level, where a run in the same directory goes on, as the game would.
    const Outcome saved = Play("--bot --levels 1 --data-dir " + Quoted(data.path()));
    ASSERT_EQ(saved.status, 0) << saved.output;
    EXPECT_THAT(saved.output, ::testing::StartsWith("level 5: completed, "));
    EXPECT_THAT(saved.output, ::testing::HasSubstr("\n1 level from level 5, seed 0: 1 completed"));
}

TEST(DeliveryHeadless, RefusesABadCommandLine) {
    const Outcome missing = RunShell(Quoted(Headless) + " --levels 2");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.output,
              "delivery-headless: --bot is required: the bot is the one player without a window\n"
              "Try 'delivery-headless --help'.\n");
    const Outcome help = Play("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, ::testing::StartsWith("Usage: delivery-headless --bot --levels N"));
}

}  // namespace
}  // namespace Zelto::App
