/*
 * Drives RenderQuality with a made-up clock, so that seconds of slow or fast frames pass without
 * waiting. Each test builds the object from an option, a renderer name and a refresh rate; all but
 * the first then feed it present times through Present. The log lines that come back and current()
 * show which steps were taken. Times must keep rising for one object, which is why Present
 * advances the caller's clock and a new object may start again at 0.
 */
#include "app/render_quality.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zelto::App {
namespace {

using Engine::DrawQuality;
using Quality = Options::Quality;

// Both names contain "LLVM", so that word alone cannot mark a software renderer: the Radeon has to
// come out as hardware.
constexpr std::string_view Llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr std::string_view Radeon = "AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)";

/// Presents `interval` seconds apart for `seconds`, from `now` on; the log lines of the steps.
std::vector<std::string> Present(RenderQuality& quality, double& now, double interval, double seconds) {
    std::vector<std::string> lines;
    // The end is fixed before the first step, and the last present may land on it or a little past
    // it. An interval as long as the whole span, such as 1.5 s in 1.5 s, gives a single late
    // present: a stall.
    for (const double end = now + seconds; now < end;) {
        now += interval;
        if (std::optional<std::string> line = quality.Presented(now)) {
            lines.push_back(*line);
        }
    }
    return lines;
}

TEST(RenderQuality, AutoDrawsLowOnASoftwareRendererAndHighElseAndSaysWhy) {
    const struct {
        Quality option;
        std::string_view renderer;
        DrawQuality expected;
        std::string line;
    } cases[] = {
        {Quality::Auto, Llvmpipe, DrawQuality::Low,
         "quality: low (no shadows, no smoothed edges, at full resolution), chosen by auto: the OpenGL "
         "renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" draws on the CPU"},
        {Quality::Auto, Radeon, DrawQuality::High,
         "quality: high (shadows and smoothed edges at full resolution), chosen by auto: the OpenGL renderer "
         "\"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)\" is no software one"},
        {Quality::High, Llvmpipe, DrawQuality::High,
         "quality: high (shadows and smoothed edges at full resolution), as asked for on the command line"},
        {Quality::Low, Radeon, DrawQuality::Low,
         "quality: low (no shadows, no smoothed edges, at full resolution), as asked for on the command "
         "line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RenderQuality quality(c.option, c.renderer, 60);
        EXPECT_EQ(quality.current(), c.expected);
        EXPECT_EQ(quality.choice(), c.line);
    }
    // Follows the chosen quality through to the draw settings, so that high is shown to do more
    // than change a label.
    EXPECT_TRUE(Engine::SettingsAt(RenderQuality(Quality::High, Llvmpipe, 60).current()).shadows)
        << "high forces shadows on a software renderer";
}

TEST(RenderQuality, AutoStepsDownOneStepForEachTwoSlowSecondsThatEachStepMakesSoonerToTheLowest) {
    RenderQuality quality(Quality::Auto, Radeon, 60);
    double now = 0.0;
    EXPECT_TRUE(Present(quality, now, 1.0 / 60.0, 10.0).empty()) << "in time";
    // Each step makes the presents more than a tenth sooner, and still too slow.
    const struct {
        double interval;
        DrawQuality step;
        std::string_view median;
    } steps[] = {
        {0.040, DrawQuality::NoShadows, "40.0"},
        {0.035, DrawQuality::Low, "35.0"},
        {0.031, DrawQuality::ThreeQuarterResolution, "31.0"},
        {0.027, DrawQuality::HalfResolution, "27.0"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(Engine::Describe(step.step)));
        // 2.1 s is just over the two seconds a step is decided on, so each run brings exactly one
        // line.
        const std::vector<std::string> lines = Present(quality, now, step.interval, 2.1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(quality.current(), step.step);
        EXPECT_EQ(lines[0], "quality: down to " + std::string(Engine::Describe(step.step)) +
                                ": presents came a median " + std::string(step.median) +
                                " ms apart over 2 s, more than 12.5% above the budget of 20.0 ms");
    }
    // 24 ms is still above 22.5 ms, but there is no step left to take. It is also 11% sooner than
    // 27 ms, so the last step is not taken back either.
    EXPECT_TRUE(Present(quality, now, 0.024, 10.0).empty()) << "nothing below the lowest step";
    EXPECT_EQ(quality.current(), Engine::LowestDrawQuality);

    // On a software renderer it starts low and goes on from there.
    RenderQuality software(Quality::Auto, Llvmpipe, 60);
    now = 0.0;
    EXPECT_EQ(Present(software, now, 0.030, 2.1).size(), 1u);
    EXPECT_EQ(software.current(), DrawQuality::ThreeQuarterResolution);
}

/// The start of the log line of a step down to `quality`.
std::string Down(DrawQuality quality) {
    // Stops at the colon: the reason after it holds measured medians, which the table below leaves
    // open.
    return "quality: down to " + std::string(Engine::Describe(quality)) + ":";
}

/// The start of the log line of a step taken back to `quality`.
std::string Back(DrawQuality quality) {
    return "quality: back to " + std::string(Engine::Describe(quality)) + " for the rest of the run:";
}

TEST(RenderQuality, AStepNeedsAMarginOverTheBudgetAndStaysOnlyWhenThePresentsComeClearlySooner) {
    // A stretch of evenly spaced presents, handed to Present as it stands.
    struct Run {
        double interval;
        double seconds;
    };
    const struct {
        const char* what;
        std::string_view renderer;
        // Played one after another on the same clock and object, so a later run shows how the step
        // caused by an earlier one is judged. From 30 ms to 28 ms is only 6.7% sooner, so that
        // step is taken back; from 22.6 ms to 16.7 ms is 26% sooner, so that one stays.
        std::vector<Run> runs;
        // The expected starts of the log lines, in order; an empty list means that no line may
        // come at all.
        std::vector<std::string> lines;
        DrawQuality after;
    } cases[] = {
        {"a median of 20.3 ms at a budget of 20 ms, as a loaded machine gave, gives no step",
         Radeon,
         {{0.0203, 10.0}},
         {},
         DrawQuality::High},
        {"a step that makes the presents clearly sooner stays",
         Radeon,
         {{0.030, 2.1}, {1.0 / 60.0, 10.0}},
         {Down(DrawQuality::NoShadows)},
         DrawQuality::NoShadows},
        {"one from just beyond the margin to the refresh period, as soon as vsync lets them come, stays",
         Radeon,
         {{0.0226, 2.1}, {1.0 / 60.0, 10.0}},
         {Down(DrawQuality::NoShadows)},
         DrawQuality::NoShadows},
        {"one that leaves them too slow leads to the next",
         Radeon,
         {{0.040, 2.1}, {0.030, 2.1}, {1.0 / 60.0, 10.0}},
         {Down(DrawQuality::NoShadows), Down(DrawQuality::Low)},
         DrawQuality::Low},
        {"a step that makes them less than a tenth sooner is taken back once and never tried again",
         Radeon,
         {{0.030, 2.1}, {0.028, 2.1}, {0.030, 20.0}},
         {Down(DrawQuality::NoShadows), Back(DrawQuality::High)},
         DrawQuality::High},
        {"so is one that makes them later, at half resolution too",
         Llvmpipe,
         {{0.040, 2.1}, {0.030, 2.1}, {0.032, 2.1}, {0.040, 20.0}},
         {Down(DrawQuality::ThreeQuarterResolution), Down(DrawQuality::HalfResolution),
          Back(DrawQuality::ThreeQuarterResolution)},
         DrawQuality::ThreeQuarterResolution},
        {"a step is judged on two seconds at the new step",
         Radeon,
         {{0.030, 2.1}, {0.030, 1.5}},
         {Down(DrawQuality::NoShadows)},
         DrawQuality::NoShadows},
        {"a stall before a step starts the watch afresh",
         Radeon,
         {{0.030, 1.5}, {1.5, 1.5}, {0.030, 1.5}},
         {},
         DrawQuality::High},
        {"a stall after a step starts judging it afresh",
         Radeon,
         {{0.030, 3.1}, {1.5, 1.5}, {1.0 / 60.0, 2.1}},
         {Down(DrawQuality::NoShadows)},
         DrawQuality::NoShadows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderQuality quality(Quality::Auto, c.renderer, 60);
        double now = 0.0;
        std::vector<std::string> lines;
        for (const Run& run : c.runs) {
            for (std::string& line : Present(quality, now, run.interval, run.seconds)) {
                lines.push_back(std::move(line));
            }
        }
        std::vector<testing::Matcher<const std::string&>> starts;
        for (const std::string& start : c.lines) {
            starts.push_back(testing::StartsWith(start));
        }
        // Compares number and order as well as the starts, so an extra step or a second attempt at
        // one taken back fails the case.
        EXPECT_THAT(lines, testing::ElementsAreArray(starts));
        EXPECT_EQ(quality.current(), c.after);
    }

    RenderQuality quality(Quality::Auto, Radeon, 60);
    double now = 0.0;
    EXPECT_EQ(Present(quality, now, 0.030, 2.1).size(), 1u);
    // Here the line is compared in full. Ten percent sooner than 30.0 ms would be 27.0 ms, which
    // 28.0 ms misses.
    EXPECT_EQ(
        Present(quality, now, 0.028, 2.1),
        std::vector<std::string>{"quality: back to shadows and smoothed edges at full resolution for the "
                                 "rest of the run: one step below, presents came a median 28.0 ms apart "
                                 "over 2 s, not 10% sooner than the 30.0 ms that called for it"});
}

TEST(RenderQuality, LowAndHighStayAsAskedAndTheBudgetFollowsTheDisplay) {
    // 100 ms is far over the budget, and on a software renderer too; a quality asked for by name
    // still must not move.
    for (const Quality option : {Quality::Low, Quality::High}) {
        RenderQuality quality(option, Llvmpipe, 60);
        const DrawQuality asked = quality.current();
        double now = 0.0;
        EXPECT_TRUE(Present(quality, now, 0.100, 20.0).empty());
        EXPECT_EQ(quality.current(), asked);
    }
    // 40 ms is in time at 30 Hz (a budget of 40 ms), late at 60.
    RenderQuality thirty(Quality::Auto, Radeon, 30);
    // The same 39 ms for both: under the 40 ms budget at 30 Hz, but well over the 22.5 ms that
    // calls for a step at 60 Hz. Only the presence of a line is checked, as five seconds leave
    // time for a step and its judgement.
    RenderQuality sixty(Quality::Auto, Radeon, 60);
    double now = 0.0;
    EXPECT_TRUE(Present(thirty, now, 0.039, 5.0).empty());
    now = 0.0;
    EXPECT_FALSE(Present(sixty, now, 0.039, 5.0).empty());
}

}  // namespace
}  // namespace Zelto::App
