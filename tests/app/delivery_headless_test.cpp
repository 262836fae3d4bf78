// Runs the built `delivery-headless` program: the bot plays the first shipped levels, the same way
// for the same seed.

#include "engine/runtime/frame_stage.h"
#include "game/level_schedule.h"
#include "tests/app/program_run.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    EXPECT_THAT(first.output, ::testing::ContainsRegex(
                                  "^level 0: completed, [0-9]+ hits, [0-9]+ misses, progress [0-9.]+, "
                                  "vehicle [0-9]+ \\([0-9]+ up, [0-9]+ down\\), 0 failures, 0 retries, "
                                  "[0-9]+ frames, [0-9.]+ s \\(scenes/levels/level_01\\)\n"
                                  "level 1: completed, "));
    EXPECT_THAT(first.output,
                ::testing::HasSubstr("\n2 levels from level 0, seed 7, skill 1: 2 completed, 0 failed, "
                                     "0 unfinished; "));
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
    EXPECT_THAT(saved.output, ::testing::HasSubstr("\n1 level from level 5, seed 0, skill 1: 1 completed"));
}

/// The levels whose starts the run reported to the analytics, in order.
std::vector<std::string> Starts(const std::filesystem::path& dataDir) {
    std::ifstream file(dataDir / "analytics.jsonl");
    std::vector<std::string> levels;
    for (std::string line; std::getline(file, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") == "GameStarted") {
            levels.push_back(event.at("level").get<std::string>());
        }
    }
    return levels;
}

TEST(DeliveryHeadless, AFailedLevelIsTriedAgainThroughThePopupsButtonUntilTheBotGivesUp) {
    // At skill 0 this seed crashes on level 5 on every try.
    const struct {
        int giveUp;
        int failures;
        int retries;
        std::vector<std::string> starts;
    } cases[] = {
        {1, 1, 0, {"5", "6"}},
        {3, 3, 2, {"5", "5", "5", "6"}},
    };
    std::vector<nlohmann::json> failed;
    std::vector<std::string> next;
    for (const auto& each : cases) {
        SCOPED_TRACE("give up after " + std::to_string(each.giveUp));
        const ZeltoLib::Testing::TempDirectory data;
        const Outcome run = Play("--bot --levels 2 --from 5 --seed 1 --skill 0 --json --give-up " +
                                 std::to_string(each.giveUp) + " --data-dir " + Quoted(data.path()));
        EXPECT_EQ(run.status, 3) << run.output;
        std::istringstream lines(run.output);
        std::string first;
        std::getline(lines, first);
        const nlohmann::json level = nlohmann::json::parse(first);
        EXPECT_EQ(level.at("level"), 5);
        EXPECT_EQ(level.at("result"), "failed") << run.output;
        EXPECT_EQ(level.at("failures"), each.failures);
        EXPECT_EQ(level.at("retries"), each.retries);
        // The level's frames are those of all its tries; the progress stays where the level left it.
        const std::vector<int> tries = level.at("tryFrames").get<std::vector<int>>();
        EXPECT_EQ(tries.size(), static_cast<std::size_t>(each.failures));
        EXPECT_EQ(level.at("frames"), std::accumulate(tries.begin(), tries.end(), 0)) << first;
        EXPECT_EQ(level.at("storedProgress"), 5);
        // Each retry is the game's own restart, which reports the same level's start again; then the
        // run moves on.
        EXPECT_EQ(Starts(data.path()), each.starts);
        failed.push_back(level);
        next.emplace_back();
        std::getline(lines, next.back());
    }
    // A level's first try, and the level after it, play the same however often the level was tried.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[1].at("tryFrames").at(0), failed[0].at("frames"));
    EXPECT_EQ(next[0], next[1]);
    EXPECT_THAT(next[0], ::testing::HasSubstr(R"("result":"completed",)"));
}

TEST(DeliveryHeadless, ALevelThatRunsOutOfTimeIsUnfinishedAndTheRunExits3) {
    const Outcome timedOut = Play("--bot --levels 1 --time-limit 2 --json");
    EXPECT_EQ(timedOut.status, 3) << timedOut.output;
    EXPECT_THAT(timedOut.output, ::testing::StartsWith(R"({"level":0,"scene":"scenes/levels/level_01",)"
                                                       R"("result":"unfinished",)"));
    EXPECT_THAT(timedOut.output, ::testing::HasSubstr(R"("frames":120,)"));
    EXPECT_THAT(timedOut.output, ::testing::HasSubstr("\n1 level from level 0, seed 0, skill 1: 0 completed, "
                                                      "0 failed, 1 unfinished; "));
}

/// The lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

/// `--script` with `actions` from the `first`th on, round the list; nothing for none.
std::string ScriptFrom(const std::vector<std::string>& actions, std::size_t first) {
    std::string script;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        script += (i == 0 ? " --script " : ",") + actions[(first + i) % actions.size()];
    }
    return script;
}

TEST(DeliveryHeadless, ALevelPlaysInALongRunAsInARunOfItsOwn) {
    // Each level of a run plays as the one level of a run of its own that does the same script action
    // before it: neither the fixed steps' phase, nor the bot's draws, nor the physics may carry over
    // from the levels before. None of these runs gives a level up (the progress a level given up leaves
    // stored differs between a long run and a run of its own).
    const struct {
        const char* bot;
        int first;
        int count;
        std::vector<std::string> script;
        /// The run tries a level again.
        bool retries;
    } runs[] = {
        // Past the list's end levels 12 and 13 play level_12 and level_11 again.
        {"--seed 6 --skill 0.5", 10, 4, {}, true},
        // Runs whose second level played otherwise after the first while the physics' broadphase went
        // on from it: its frames (with a script, too); its hits, misses and swaps.
        {"--seed 1", 0, 2, {}, false},
        {"--seed 3", 1, 2, {"pause", "rest"}, false},
        {"--seed 3 --skill 0.9", 6, 2, {}, false},
    };
    for (const auto& run : runs) {
        const std::string bot = "--bot --give-up 2 --json " + std::string(run.bot);
        SCOPED_TRACE(bot + ScriptFrom(run.script, 0) + " from " + std::to_string(run.first));
        const Outcome whole = Play(bot + ScriptFrom(run.script, 0) + " --from " + std::to_string(run.first) +
                                   " --levels " + std::to_string(run.count));
        const std::vector<std::string> lines = Lines(whole.output);
        ASSERT_GT(lines.size(), static_cast<std::size_t>(run.count)) << whole.output;
        if (run.retries) {
            EXPECT_THAT(whole.output, ::testing::HasSubstr(R"("retries":1,)")) << "choose a run with a retry";
        }
        for (int i = 0; i < run.count; ++i) {
            const int level = run.first + i;
            SCOPED_TRACE("level " + std::to_string(level));
            const Outcome alone = Play(bot + ScriptFrom(run.script, static_cast<std::size_t>(i)) +
                                       " --from " + std::to_string(level) + " --levels 1");
            ASSERT_FALSE(alone.output.empty());
            EXPECT_EQ(Lines(alone.output).front(), lines[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(DeliveryHeadless, PrintsTheFramePlanAsTheGoldenFileHoldsIt) {
    const std::filesystem::path golden =
        std::filesystem::path(ZELTO_FIXTURES_DIR).parent_path() / "app" / "golden" / "frame_plan.txt";
    const Outcome plan = Play("--frame-plan");
    ASSERT_EQ(plan.status, 0) << plan.output;
    std::ifstream file(golden);
    ASSERT_TRUE(file) << golden;
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (plan.output != expected) {
        const Outcome diff =
            RunShell(Quoted(Headless) + " --frame-plan | diff -u " + Quoted(golden) + " -", false);
        ADD_FAILURE() << "the frame plan changed; when that is meant, write it again with\n  "
                      << Headless.string() << " --frame-plan > tests/app/golden/frame_plan.txt\n"
                      << diff.output;
    }
}

TEST(DeliveryHeadless, TheProfileTimesEveryStageAndWhatTheLevelSystemsRunAndLeavesThePlayAsItWas) {
    const std::string run = "--bot --levels 1 --seed 3 --json";
    const Outcome plain = Play(run);
    const Outcome profiled = Play(run + " --profile");
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(profiled.status, 0) << profiled.output;
    // The level's JSON line and the summary come out the same; the report only follows them.
    ASSERT_THAT(profiled.output, ::testing::StartsWith(plain.output));
    const std::string report = profiled.output.substr(plain.output.size());
    EXPECT_THAT(report, ::testing::StartsWith("frame profile over "));
    EXPECT_THAT(report, ::testing::Not(::testing::HasSubstr("timed outside the plan")));
    for (const std::string& line : Lines(report)) {
        EXPECT_NE(line.front(), '{') << line;
    }

    const std::string figures = " +[0-9]+\\.[0-9]{4} +[0-9]+\\.[0-9]{4}$";
    std::vector<std::pair<std::string, int>> parts = {{"frame", 1}};
    for (int stage = 0; stage < Engine::FrameStageCount; ++stage) {
        parts.emplace_back(std::string(Engine::ToString(static_cast<Engine::FrameStage>(stage))) +
                               "( \\(each fixed step\\))?",
                           1);
    }
    // A level system appears once in each stage whose step it has (FixedUpdate, Update, LateUpdate), and
    // the delayed calls of all of them once.
    const auto rows = ZeltoGame::LevelSchedule::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& steps = rows[i].maker.steps();
        parts.emplace_back(" +" + std::to_string(i + 1) + " " + rows[i].maker.name(),
                           int{steps.fixedUpdate} + int{steps.update} + int{steps.lateUpdate});
    }
    parts.emplace_back(" +delayed calls of all " + std::to_string(rows.size()) + " systems, active or not",
                       1);
    const std::vector<std::string> lines = Lines(report);
    for (const auto& [part, times] : parts) {
        std::string whole = "^";
        whole += part;
        whole += figures;
        const std::regex pattern(whole);
        const auto found = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::regex_match(line, pattern);
        });
        EXPECT_EQ(found, times) << part << "\n" << report;
    }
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
