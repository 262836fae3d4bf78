#include "engine/ui/font_face.h"

#include "engine/core/files.h"
#include "engine/ui/font_files.h"

#include <stb_truetype.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Engine {

struct FontFace::Font {
    stbtt_fontinfo info{};
};

FontFace::FontFace(const std::filesystem::path& path)
    : data_(Files::ReadAllBytes(path)), font_(std::make_unique<Font>()) {
    if (data_.empty() ||
        stbtt_InitFont(&font_->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
        throw std::runtime_error("font: " + path.string() + " is not a TrueType font");
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &lineGap);
    lineSpacing_ = static_cast<float>(ascent - descent + lineGap);
    ascent_ = static_cast<float>(ascent);
}

FontFace::~FontFace() = default;

const FontFace& FontFace::Regular() {
    static const FontFace face(FontFiles::Regular());
    return face;
}

const FontFace& FontFace::Bold() {
    static const FontFace face(FontFiles::Bold());
    return face;
}

float FontFace::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&font_->info, size);
}

float FontFace::Advance(char32_t glyph, char32_t next) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(glyph), &advance, &bearing);
    const int kerning = next == 0 ? 0
                                  : stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(glyph),
                                                                  static_cast<int>(next));
    return static_cast<float>(advance + kerning);
}

GlyphBitmap FontFace::Rasterize(char32_t glyph, float scale) const {
    GlyphBitmap bitmap;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&font_->info, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) {
        return bitmap;
    }
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    bitmap.top = y0;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    stbtt_MakeCodepointBitmap(&font_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                              scale, scale, static_cast<int>(glyph));
    return bitmap;
}

}  // namespace Engine
