#include "app/headless_options.h"

#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App {
namespace {

HeadlessOptions Parse(std::vector<std::string_view> arguments) {
    return HeadlessOptions::Parse(arguments);
}

TEST(HeadlessOptions, ReadsTheBotsRunWithItsDefaults) {
    const HeadlessOptions plain = Parse({"--bot", "--levels", "12"});
    EXPECT_TRUE(plain.bot);
    EXPECT_EQ(plain.levels, 12);
    EXPECT_EQ(plain.seed, 0u);
    EXPECT_FALSE(plain.from.has_value());
    EXPECT_TRUE(plain.dataDir.empty());

    const HeadlessOptions full =
        Parse({"--levels=3", "--bot", "--seed", "4294967295", "--from=15", "--data-dir", "/tmp/z"});
    EXPECT_EQ(full.levels, 3);
    EXPECT_EQ(full.seed, 4294967295u);
    EXPECT_EQ(full.from, 15);
    EXPECT_EQ(full.dataDir, "/tmp/z");

    EXPECT_TRUE(Parse({"--help"}).help) << "needs nothing else";
}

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
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        try {
            static_cast<void>(Parse(each.arguments));
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& error) {
            EXPECT_EQ(error.what(), each.message);
        }
    }
}

}  // namespace
}  // namespace Zelto::App
