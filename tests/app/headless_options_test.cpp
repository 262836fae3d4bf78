/*
 * Checks how the command line of the run without a window is turned into options. Accepted lines
 * are compared field by field, including the defaults of options left out, and refused lines by
 * the exact text of the OptionError they raise. Both go through one small helper, so a case is
 * just its list of arguments.
 */
#include "app/headless_options.h"

#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App {
namespace {

// Takes a vector by value so that a test can pass a braced list. The views in it point at string
// literals, which outlive the call.
HeadlessOptions Parse(std::vector<std::string_view> arguments) {
    return HeadlessOptions::Parse(arguments);
}

// Covers the defaults first, then both ways of giving a value, "--levels 12" and "--levels=3",
// with the options in varying order.
TEST(HeadlessOptions, ReadsTheBotsRunWithItsDefaults) {
    const HeadlessOptions plain = Parse({"--bot", "--levels", "12"});
    EXPECT_TRUE(plain.bot);
    EXPECT_EQ(plain.levels, 12);
    EXPECT_EQ(plain.seed, 0u);
    EXPECT_FALSE(plain.from.has_value());
    EXPECT_TRUE(plain.dataDir.empty());
    EXPECT_EQ(plain.skill, 1.0f);
    EXPECT_EQ(plain.giveUp, 3);
    EXPECT_TRUE(plain.script.empty());
    EXPECT_EQ(plain.timeLimit, 240);
    EXPECT_FALSE(plain.json);
    EXPECT_FALSE(plain.profile);
    EXPECT_FALSE(plain.framePlan);

    const HeadlessOptions full =
        Parse({"--levels=3", "--bot", "--seed", "4294967295", "--from=15", "--data-dir", "/tmp/z"});
    EXPECT_EQ(full.levels, 3);
    // The largest 32-bit unsigned value, the upper end of the range named in the refusal message
    // for the seed.
    EXPECT_EQ(full.seed, 4294967295u);
    EXPECT_EQ(full.from, 15);
    EXPECT_EQ(full.dataDir, "/tmp/z");

    const HeadlessOptions played =
        Parse({"--bot", "--levels", "2", "--skill", "0.25", "--give-up=1", "--script",
               "pause,sound,rest,vibration,sound", "--time-limit", "30", "--json"});
    EXPECT_EQ(played.skill, 0.25f);
    EXPECT_EQ(played.giveUp, 1);
    // The actions keep their order and repeats: sound is given twice and must appear twice.
    EXPECT_EQ(played.script,
              (std::vector<ScriptAction>{ScriptAction::Pause, ScriptAction::Sound, ScriptAction::Rest,
                                         ScriptAction::Vibration, ScriptAction::Sound}));
    EXPECT_EQ(played.timeLimit, 30);
    EXPECT_TRUE(played.json);
    EXPECT_TRUE(Parse({"--bot", "--levels", "1", "--profile"}).profile);
    // Both ends of the skill range are accepted; 1.5 and -0.1 are refused in the next test.
    EXPECT_EQ(Parse({"--bot", "--levels", "1", "--skill", "0"}).skill, 0.0f);
    EXPECT_EQ(Parse({"--bot", "--levels", "1", "--skill", "1.0"}).skill, 1.0f);

    EXPECT_TRUE(Parse({"--help"}).help) << "needs nothing else";
    EXPECT_TRUE(Parse({"--frame-plan"}).framePlan) << "plays nothing, so needs no --bot";
}

// Cases about a single option also pass the bot and a level count, so that the fault under test is
// the one reported and not a missing required option. "-1" after the seed option is read as its
// value, not as another option, and a trailing comma in the script counts as an empty action.
TEST(HeadlessOptions, RefusesWhatItCannotRunWithNamingTheFault) {
    const struct {
        std::vector<std::string_view> arguments;
        std::string message;
    } cases[] = {
        {{"--levels", "3"}, "--bot is required: the bot is the one player without a window"},
        {{"--bot"}, "--levels is required: how many levels the bot plays"},
        {{"--bot", "--levels", "0"}, "--levels: expected a whole number from 1 to 100000, got \"0\""},
        {{"--bot", "--levels", "many"}, "--levels: expected a whole number from 1 to 100000, got \"many\""},
        {{"--bot", "--levels", "2", "--seed", "-1"},
         "--seed: expected a whole number from 0 to 4294967295, got \"-1\""},
        {{"--bot", "--levels", "2", "--from", "x"},
         "--from: expected a whole number from 0 to 2147383647, got \"x\""},
        {{"--bot=yes", "--levels", "2"}, "--bot takes no value"},
        {{"--bot", "--bot", "--levels", "2"}, "--bot is given twice"},
        {{"--bot", "--levels", "2", "--size", "1x1"}, "unknown option \"--size\""},
        {{"--bot", "--levels", "2", "--data-dir="}, "--data-dir: expected a directory, got nothing"},
        {{"--bot", "--levels", "2", "--skill", "1.5"}, "--skill: expected a number from 0 to 1, got \"1.5\""},
        {{"--bot", "--levels", "2", "--skill", "-0.1"},
         "--skill: expected a number from 0 to 1, got \"-0.1\""},
        {{"--bot", "--levels", "2", "--skill", "nan"}, "--skill: expected a number from 0 to 1, got \"nan\""},
        {{"--bot", "--levels", "2", "--skill", "0.5x"},
         "--skill: expected a number from 0 to 1, got \"0.5x\""},
        {{"--bot", "--levels", "2", "--give-up", "0"},
         "--give-up: expected a whole number from 1 to 1000, got \"0\""},
        {{"--bot", "--levels", "2", "--time-limit", "0"},
         "--time-limit: expected a whole number from 1 to 3600, got \"0\""},
        {{"--bot", "--levels", "2", "--script", "pause,jump"},
         "--script: expected actions pause, sound, vibration or rest separated by commas, got \"jump\" in "
         "\"pause,jump\""},
        {{"--bot", "--levels", "2", "--script", "pause,"},
         "--script: expected actions pause, sound, vibration or rest separated by commas, got \"\" in "
         "\"pause,\""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        try {
            // Only the exception matters, so the parsed result is discarded. An exception of
            // another type is not caught here and fails the test.
            static_cast<void>(Parse(each.arguments));
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& error) {
            // One operand is a std::string, so the characters are compared and not the pointers.
            EXPECT_EQ(error.what(), each.message);
        }
    }
}

}  // namespace
}  // namespace Zelto::App
