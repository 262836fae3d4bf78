/*
 * Checks how a drawing quality turns into backend settings and which renderer names count as
 * software. Both tests walk a table: the first goes from the highest quality to the lowest and
 * compares the settings at each step, the second feeds renderer strings to IsSoftwareRenderer.
 */
#include "engine/gl/draw_quality.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Engine {
namespace {

TEST(DrawQuality, EachStepDrawsLessShadowsFirstThenSmoothedEdgesThenPixels) {
    const struct {
        DrawQuality quality;
        bool shadows;
        bool multisample;
        float drawingScale;
    } steps[] = {
        {DrawQuality::High, true, true, 1.0f},
        {DrawQuality::NoShadows, false, true, 1.0f},
        {DrawQuality::Low, false, false, 1.0f},
        {DrawQuality::ThreeQuarterResolution, false, false, 0.75f},
        {DrawQuality::HalfResolution, false, false, 0.5f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(Describe(step.quality)));
        // The true asks for debugDraw, which must pass through unchanged at each quality.
        const GlBackendSettings settings = SettingsAt(step.quality, true);
        EXPECT_EQ(settings.shadows, step.shadows);
        EXPECT_EQ(settings.multisample, step.multisample);
        EXPECT_EQ(settings.drawingScale, step.drawingScale);
        EXPECT_TRUE(settings.debugDraw) << "as given";
    }
    // Ties the constant to the last row, so the table has to stay ordered from highest to lowest.
    EXPECT_EQ(LowestDrawQuality, steps[std::size(steps) - 1].quality);
    EXPECT_FALSE(SettingsAt(DrawQuality::High).debugDraw);
}

TEST(DrawQuality, SoftwareRenderersAreKnownByTheirNames) {
    // The telling name may stand anywhere in the string, as in the zink entry that wraps llvmpipe.
    // LLVM alone proves nothing, since a hardware entry holds it too, and an empty or unknown name
    // does not count as software.
    const struct {
        std::string_view renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"SwiftShader Device (Subzero) (0x0000C0DE)", true},
        {"Google SwiftShader", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"Apple M1", false},
        {"?", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
    }
}

}  // namespace
}  // namespace Engine
