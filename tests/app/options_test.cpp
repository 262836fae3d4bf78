/*
 * Checks how a command line becomes an Options value or an OptionError. The tests pass argument
 * lists through the local Parse helper and look at the resulting fields or the exception's text;
 * the last one searches the usage text instead. They share no state, and error messages are
 * compared in full, so rewording one in the parser means changing it here too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App {
namespace {

// Takes a vector by value so that a test can write a braced list, or {} for an empty command line;
// the vector lives until Options::Parse has returned.
Options Parse(std::vector<std::string_view> arguments) {
    return Options::Parse(arguments);
}

TEST(Options, DefaultsToAPortraitWindowOnTheBootSceneUntilClosed) {
    const Options options = Parse({});
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_EQ(options.scene, "scenes/boot");
    EXPECT_TRUE(options.screenshot.empty());
    EXPECT_EQ(options.frames, 0);
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_FALSE(options.help);
}

TEST(Options, ReadsEveryOptionWithItsValueAfterASpaceOrAnEqualsSign) {
    const Options spaced = Parse({"--size", "1080x1920", "--scene", "scenes/level_01", "--screenshot",
                                  "out/shot.png", "--frames", "120", "--data-dir", "/tmp/zelto"});
    EXPECT_EQ(spaced.width, 1080);
    EXPECT_EQ(spaced.height, 1920);
    EXPECT_EQ(spaced.scene, "scenes/level_01");
    EXPECT_EQ(spaced.screenshot, "out/shot.png");
    EXPECT_EQ(spaced.frames, 120);
    EXPECT_EQ(spaced.dataDir, "/tmp/zelto");

    // 1 and 16384 are the two ends of the range for a side; 0 and 16385 are refused further down.
    // The options also come in another order than above.
    const Options joined = Parse({"--size=1x16384", "--frames=1", "--scene=scenes/boot"});
    EXPECT_EQ(joined.width, 1);
    EXPECT_EQ(joined.height, 16384);
    EXPECT_EQ(joined.frames, 1);
    EXPECT_EQ(joined.scene, "scenes/boot");

    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(Options, ReadsTheWindowsFlagsAndAnAssetsDirectory) {
    const Options plain = Parse({});
    EXPECT_FALSE(plain.sizeGiven) << "the default size may shrink to fit the display";
    EXPECT_FALSE(plain.debugDraw);
    EXPECT_FALSE(plain.noVsync);
    EXPECT_FALSE(plain.fps);
    EXPECT_TRUE(plain.assetsDir.empty());

    // 540x960 equals the default, so width and height alone could not show that a size was asked
    // for; sizeGiven does.
    const Options flags =
        Parse({"--debug-draw", "--no-vsync", "--fps", "--assets", "/tmp/content", "--size", "540x960"});
    EXPECT_TRUE(flags.sizeGiven) << "even when it is the default size";
    EXPECT_TRUE(flags.debugDraw);
    EXPECT_TRUE(flags.noVsync);
    EXPECT_TRUE(flags.fps);
    EXPECT_EQ(flags.assetsDir, "/tmp/content");

    // A flag refuses any value, and a directory may not be empty. The cast discards the result,
    // since only the throw counts.
    EXPECT_THROW(static_cast<void>(Parse({"--fps=1"})), OptionError);
    EXPECT_THROW(static_cast<void>(Parse({"--assets="})), OptionError);
}

TEST(Options, TheQualityIsFittedToTheMachineUnlessAskedForAndLowQualityIsLow) {
    using Quality = Options::Quality;
    EXPECT_EQ(Parse({}).quality, Quality::Auto);
    EXPECT_EQ(Parse({"--quality", "auto"}).quality, Quality::Auto);
    EXPECT_EQ(Parse({"--quality=low"}).quality, Quality::Low);
    EXPECT_EQ(Parse({"--quality", "high"}).quality, Quality::High);
    // The shorthand sets the same field as --quality low; giving both is refused, even when they
    // agree.
    EXPECT_EQ(Parse({"--low-quality"}).quality, Quality::Low);
}

TEST(Options, AScreenshotWithoutAFrameCountTakesTheFirstFrame) {
    // frames is 0 when neither option is given. A screenshot alone turns that into 1, while a
    // count given explicitly is kept.
    EXPECT_EQ(Parse({"--screenshot", "shot.png"}).frames, 1);
    EXPECT_EQ(Parse({"--frames", "30", "--screenshot", "shot.png"}).frames, 30);
    EXPECT_EQ(Parse({"--frames", "30"}).frames, 30) << "without a screenshot: end after them";
}

TEST(Options, RefusesWhatItCannotRunWithNamingTheFault) {
    // Pairs of a command line and its full error message. An option at the end of the line "needs
    // a value", while one with an empty value gets the message for its kind of value. 99999999999
    // lies beyond a 32-bit int as well as the limit, so it has to be refused rather than wrapped
    // into range.
    const struct {
        std::vector<std::string_view> arguments;
        std::string message;
    } cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"-s"}, "unexpected argument \"-s\""},
        {{"scenes/showcase"}, "unexpected argument \"scenes/showcase\""},
        {{"--size"}, "--size needs a value"},
        {{"--frames", "10", "--scene"}, "--scene needs a value"},
        {{"--size", "540"},
         "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 540x960), got \"540\""},
        {{"--size", "0x960"},
         "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 540x960), got \"0x960\""},
        {{"--size", "540x-960"},
         "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 540x960), got \"540x-960\""},
        {{"--size", "540x960x2"},
         "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 540x960), got \"540x960x2\""},
        {{"--size=16385x960"},
         "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 540x960), got \"16385x960\""},
        {{"--frames", "0"}, "--frames: expected a whole number from 1 to 100000000, got \"0\""},
        {{"--frames", "2.5"}, "--frames: expected a whole number from 1 to 100000000, got \"2.5\""},
        {{"--frames", "99999999999"},
         "--frames: expected a whole number from 1 to 100000000, got \"99999999999\""},
        {{"--frames="}, "--frames: expected a whole number from 1 to 100000000, got \"\""},
        {{"--scene="}, "--scene: expected a scene name, got nothing"},
        {{"--screenshot", ""}, "--screenshot: expected a file name, got nothing"},
        {{"--data-dir="}, "--data-dir: expected a directory, got nothing"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--size", "10x10", "--size=20x20"}, "--size is given twice"},
        {{"--quality", "medium"}, "--quality: expected auto, low or high, got \"medium\""},
        {{"--quality", "High"}, "--quality: expected auto, low or high, got \"High\""},
        {{"--quality"}, "--quality needs a value"},
        {{"--low-quality", "--quality", "low"}, "--low-quality is --quality low: give one of them"},
        {{"--quality=high", "--low-quality"}, "--low-quality is --quality low: give one of them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            static_cast<void>(Parse(c.arguments));
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "expected OptionError";
        } catch (const OptionError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(Options, TheUsageNamesEveryOption) {
    const std::string_view usage = Options::Usage();
    // Searched as plain substrings, together with their value placeholders. The list is kept by
    // hand: a new option is checked only once it is added here.
    for (const char* option :
         {"--size WxH", "--scene NAME", "--screenshot FILE", "--frames N", "--data-dir DIR", "--assets DIR",
          "--quality Q", "--debug-draw", "--no-vsync", "--low-quality", "--fps", "--help"}) {
        EXPECT_NE(usage.find(option), std::string_view::npos) << option;
    }
}

}  // namespace
}  // namespace Zelto::App
