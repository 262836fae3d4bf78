#include "app/render_quality.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App {
namespace {

using Engine::DrawQuality;
using Quality = Options::Quality;

constexpr std::string_view Llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr std::string_view Radeon = "AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)";

/// Presents `interval` seconds apart for `seconds`, from `now` on; the log lines of the steps down.
std::vector<std::string> Present(RenderQuality& quality, double& now, double interval, double seconds) {
    std::vector<std::string> lines;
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
    EXPECT_TRUE(Engine::SettingsAt(RenderQuality(Quality::High, Llvmpipe, 60).current()).shadows)
        << "high forces shadows on a software renderer";
}

TEST(RenderQuality, AutoStepsDownOneStepForEachTwoSlowSecondsToTheLowestAndStays) {
    RenderQuality quality(Quality::Auto, Radeon, 60);
    double now = 0.0;
    EXPECT_TRUE(Present(quality, now, 1.0 / 60.0, 10.0).empty()) << "in time";
    const DrawQuality steps[] = {DrawQuality::NoShadows, DrawQuality::Low,
                                 DrawQuality::ThreeQuarterResolution, DrawQuality::HalfResolution};
    for (const DrawQuality step : steps) {
        SCOPED_TRACE(std::string(Engine::Describe(step)));
        const std::vector<std::string> lines = Present(quality, now, 0.030, 2.1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(quality.current(), step);
        EXPECT_EQ(lines[0],
                  "quality: down to " + std::string(Engine::Describe(step)) +
                      ": presents came a median 30.0 ms apart over 2 s, above the budget of 20.0 ms");
    }
    EXPECT_TRUE(Present(quality, now, 0.030, 10.0).empty()) << "nothing below the lowest step";
    EXPECT_EQ(quality.current(), Engine::LowestDrawQuality);

    // On a software renderer it starts low and goes on from there.
    RenderQuality software(Quality::Auto, Llvmpipe, 60);
    now = 0.0;
    EXPECT_EQ(Present(software, now, 0.030, 2.1).size(), 1u);
    EXPECT_EQ(software.current(), DrawQuality::ThreeQuarterResolution);
}

TEST(RenderQuality, LowAndHighStayAsAskedAndTheBudgetFollowsTheDisplay) {
    for (const Quality option : {Quality::Low, Quality::High}) {
        RenderQuality quality(option, Llvmpipe, 60);
        const DrawQuality asked = quality.current();
        double now = 0.0;
        EXPECT_TRUE(Present(quality, now, 0.100, 20.0).empty());
        EXPECT_EQ(quality.current(), asked);
    }
    // 40 ms is in time at 30 Hz (a budget of 40 ms), late at 60.
    RenderQuality thirty(Quality::Auto, Radeon, 30);
    RenderQuality sixty(Quality::Auto, Radeon, 60);
    double now = 0.0;
    EXPECT_TRUE(Present(thirty, now, 0.039, 5.0).empty());
    now = 0.0;
    EXPECT_FALSE(Present(sixty, now, 0.039, 5.0).empty());
}

}  // namespace
}  // namespace Zelto::App
