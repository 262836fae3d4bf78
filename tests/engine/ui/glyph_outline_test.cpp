#include "engine/ui/glyph_outline.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace Engine {
namespace {

std::uint8_t At(const GlyphBitmap& bitmap, int x, int y) {
    return bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                           static_cast<std::size_t>(x)];
}

TEST(GrowGlyph, GrowsEverySideByTheRadiusAroundThePenPositionFadingOverTheLastPixel) {
    // One full pixel, one above the baseline and two right of the pen, next to a half-covered one.
    const GlyphBitmap glyph{2, 1, 2, -1, {255, 128}};
    const GlyphBitmap grown = GrowGlyph(glyph, 2);
    ASSERT_EQ(grown.width, 6);
    ASSERT_EQ(grown.height, 5);
    EXPECT_EQ(grown.left, 0);
    EXPECT_EQ(grown.top, -3);
    ASSERT_EQ(grown.coverage.size(), 30U);

    struct Probe {
        int x;
        int y;
        int coverage;
    };
    const Probe probes[] = {
        {2, 2, 255},  // the full pixel itself
        {3, 2, 255},  // the half pixel takes its full neighbour's coverage
        {1, 2, 255},  // one pixel out: within the radius
        {0, 2, 128},  // two out: half of the full pixel, the radius's last pixel
        {5, 2, 64},   // two beyond the half pixel: half of its half
        {2, 0, 128},  // two above
        {0, 0, 0},    // the corner, beyond the radius of either
        {1, 1, 255},  // one pixel out diagonally: within the radius
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(At(grown, probe.x, probe.y), probe.coverage) << "(" << probe.x << ", " << probe.y << ")";
    }

    const GlyphBitmap same = GrowGlyph(glyph, 0);
    EXPECT_EQ(same.coverage, glyph.coverage);
    EXPECT_EQ(same.left, glyph.left);
    const GlyphBitmap space = GrowGlyph(GlyphBitmap{}, 3);
    EXPECT_EQ(space.width, 0) << "a glyph with no picture keeps none";
}

}  // namespace
}  // namespace Engine
