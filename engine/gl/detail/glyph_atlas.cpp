/*
 * Packs coverage pictures into one texture, left to right on shelves stacked in growing y. Find
 * looks a glyph up by its key and, when it is new, rasterises it, lets Place copy it into the next
 * free spot and remembers the region. Clear resets the shelves and places the white block and the
 * round spot first, which is why these land at the same coordinates each time.
 */
#include "engine/gl/detail/glyph_atlas.h"

#include "engine/math/mathf.h"
#include "engine/ui/font_face.h"
#include "engine/ui/glyph_outline.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace Engine::detail {
namespace {

/// Empty texels between pictures, so linear filtering does not bleed one into another.
constexpr int Padding = 1;
constexpr int WhiteSize = 4;
constexpr int SpotSize = 64;

std::vector<std::uint8_t> SpotCoverage() {
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(SpotSize * SpotSize));
    const float radius = static_cast<float>(SpotSize) * 0.5f;
    for (int y = 0; y < SpotSize; ++y) {
        for (int x = 0; x < SpotSize; ++x) {
            // Measured from the texel's centre, so the spot is symmetric: x = 0 gives (0.5 - 32) /
            // 32, about -0.98, and x = 63 about +0.98.
            const float dx = (static_cast<float>(x) + 0.5f - radius) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - radius) / radius;
            const float distance = Mathf::Sqrt(dx * dx + dy * dy);
            // A glow rather than a flat disc: full in the inner third, falling off smoothly to the rim.
            const float value = 1.0f - Mathf::SmoothStep(0.0f, 1.0f, (distance - 0.33f) / 0.67f);
            coverage[static_cast<std::size_t>(y) * SpotSize + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(Mathf::RoundToInt(value * 255.0f));
        }
    }
    return coverage;
}

}  // namespace

// The texture is set up here but gets its storage and first pictures from Clear.
GlyphAtlas::GlyphAtlas() : texture_(GlHandle::Kind::Texture) {
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

void GlyphAtlas::Clear() {
    const TextureBindingGuard keep;
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(Size) * Size, 0);
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    // Rows of single bytes are packed tightly. At GL's default alignment of 4, a picture 5 texels
    // wide would be read as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Size, Size, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glyphs_.clear();
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;

    const std::vector<std::uint8_t> white(static_cast<std::size_t>(WhiteSize * WhiteSize), 255);
    AtlasRegion whiteRegion;
    Place(WhiteSize, WhiteSize, white.data(), whiteRegion);
    // The middle of the block, so linear filtering reads only white texels around it.
    white_ = (whiteRegion.uvMin + whiteRegion.uvMax) * 0.5f;
    const std::vector<std::uint8_t> spot = SpotCoverage();
    Place(SpotSize, SpotSize, spot.data(), spot_);
}

bool GlyphAtlas::Place(int width, int height, const std::uint8_t* coverage, AtlasRegion& region) {
    // Starts a new shelf when the row is full, below the tallest picture of the old one. With the
    // 64-texel spot as the tallest on the first shelf, `shelfY_` becomes 65 and the next pictures
    // start at y = 66, leaving row 65 empty.
    if (shelfX_ + width + Padding > Size) {
        shelfY_ += shelfHeight_ + Padding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Checked after the move to a new shelf, so a picture fails only when it is wider than the
    // atlas or no height is left.
    if (width + Padding > Size || shelfY_ + height + Padding > Size) {
        return false;
    }
    const int x = shelfX_ + Padding;
    const int y = shelfY_ + Padding;
    const TextureBindingGuard keep;
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
    constexpr auto FloatSize = static_cast<float>(Size);
    region.uvMin = {static_cast<float>(x) / FloatSize, static_cast<float>(y) / FloatSize};
    region.uvMax = {static_cast<float>(x + width) / FloatSize, static_cast<float>(y + height) / FloatSize};
    shelfX_ += width + Padding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const AtlasGlyph* GlyphAtlas::Find(const FontFace& face, int pixelSize, char32_t codePoint, int outline) {
    // Faces are told apart by address, and each size and outline width of a character is an entry
    // of its own.
    const Key key(&face, pixelSize, codePoint, outline);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
    }
    GlyphBitmap bitmap = face.Rasterize(codePoint, face.Scale(static_cast<float>(pixelSize)));
    if (outline > 0) {
        bitmap = GrowGlyph(bitmap, outline);
    }
    AtlasGlyph glyph{{}, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    // A glyph without a picture takes no room but is still stored, so it is not rasterised again.
    // One that finds no room is not stored, so it can be tried again after Clear.
    if (bitmap.width > 0 && !Place(bitmap.width, bitmap.height, bitmap.coverage.data(), glyph.region)) {
        return nullptr;
    }
    // Map entries do not move when others are added, so the pointer stays good until Clear.
    return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Bind() const {
    // Unit 0 is AtlasUnit; it stays the active unit afterwards.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.name());
}

}  // namespace Engine::detail
