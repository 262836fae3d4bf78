/*
 * Thickens a glyph's coverage bitmap for outlines. DiscOf works out once which neighbours a pixel
 * looks at and how much each counts, then GrowGlyph runs that disc over each pixel of the enlarged
 * bitmap.
 */
#include "engine/ui/glyph_outline.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

/// An offset of the disc around a pixel, with the share of coverage it passes on.
struct Reach {
    int dx;
    int dy;
    float weight;
};

// The weight falls from 1 to 0 over one pixel centred on the radius, which softens the edge. For
// radius 1 the centre gets 1, the four sides 1.5 - 1 = 0.5 and the corners 1.5 - 1.414, about
// 0.09.
std::vector<Reach> DiscOf(int radius) {
    std::vector<Reach> disc;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const float distance = Mathf::Sqrt(static_cast<float>(dx * dx + dy * dy));
            const float weight = Mathf::Clamp01(static_cast<float>(radius) + 0.5f - distance);
            if (weight > 0.0f) {
                disc.push_back({dx, dy, weight});
            }
        }
    }
    return disc;
}

}  // namespace

GlyphBitmap GrowGlyph(const GlyphBitmap& glyph, int radius) {
    if (radius <= 0 || glyph.width == 0 || glyph.height == 0) {
        return glyph;
    }
    GlyphBitmap grown;
    grown.width = glyph.width + 2 * radius;
    grown.height = glyph.height + 2 * radius;
    grown.left = glyph.left - radius;
    grown.top = glyph.top - radius;
    grown.coverage.assign(static_cast<std::size_t>(grown.width) * static_cast<std::size_t>(grown.height), 0);
    const std::vector<Reach> disc = DiscOf(radius);
    for (int y = 0; y < grown.height; ++y) {
        for (int x = 0; x < grown.width; ++x) {
            float strongest = 0.0f;
            for (const Reach& reach : disc) {
                // The source sits `radius` pixels in from the grown bitmap's top left, so grown
                // pixel (radius, radius) is source pixel (0, 0).
                const int sx = x - radius + reach.dx;
                const int sy = y - radius + reach.dy;
                if (sx < 0 || sy < 0 || sx >= glyph.width || sy >= glyph.height) {
                    continue;
                }
                const std::uint8_t source =
                    glyph.coverage[static_cast<std::size_t>(sy) * static_cast<std::size_t>(glyph.width) +
                                   static_cast<std::size_t>(sx)];
                // Taking the maximum, not a sum, with weights of at most 1 keeps the result within
                // a byte.
                strongest = std::max(strongest, static_cast<float>(source) * reach.weight);
            }
            grown.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(grown.width) +
                           static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(Mathf::RoundToInt(strongest));
        }
    }
    return grown;
}

}  // namespace Engine
