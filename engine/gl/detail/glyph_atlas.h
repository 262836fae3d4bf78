#pragma once

#include "engine/gl/detail/gl_handle.h"
#include "engine/math/vector2.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace Engine {
class FontFace;
}

namespace Engine::detail {

/// Where a picture sits in the atlas, in texture coordinates.
struct AtlasRegion {
    Vector2 uvMin;
    Vector2 uvMax;
};

/// A glyph in the atlas with its placement (GlyphBitmap's metrics, in pixels of its size).
struct AtlasGlyph {
    AtlasRegion region;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

/// One single-channel texture of coverage for everything the batch program draws: a white block
/// (plain colour: lines, interface rectangles), a soft round spot (particles), and glyphs rasterised on
/// first use per face and pixel size, packed in shelves.
class GlyphAtlas {
  public:
    static constexpr int Size = 2048;

    GlyphAtlas();

    /// The glyph of `face` at `pixelSize` pixels per em (1 or more), grown by `outline` pixels on
    /// every side when that is above 0 (GrowGlyph: the picture of its outline), rasterised and uploaded
    /// now when the atlas does not hold it yet. Null when the atlas has no room left for it (see Clear).
    [[nodiscard]] const AtlasGlyph* Find(const FontFace& face, int pixelSize, char32_t codePoint,
                                         int outline = 0);
    /// Empties the atlas of glyphs; the white block and the spot keep their places. Every glyph found
    /// before is gone (its region may hold another), so what was gathered with them is drawn first.
    void Clear();
    /// A texture coordinate of full coverage.
    [[nodiscard]] Vector2 whiteUv() const noexcept { return white_; }
    /// A disc of full coverage with a soft edge, filling the region.
    [[nodiscard]] const AtlasRegion& spot() const noexcept { return spot_; }

    void Bind() const;

  private:
    using Key = std::tuple<const FontFace*, int, char32_t, int>;

    /// Places a picture of `width` x `height` coverage bytes; false when it does not fit.
    bool Place(int width, int height, const std::uint8_t* coverage, AtlasRegion& region);

    GlHandle texture_;
    std::map<Key, AtlasGlyph> glyphs_;
    Vector2 white_;
    AtlasRegion spot_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace Engine::detail
