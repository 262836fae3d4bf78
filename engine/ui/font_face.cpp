#include "engine/ui/font_face.h"

#include "engine/core/files.h"
#include "engine/ui/font_files.h"

#include <stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::uint32_t ReadU32(const std::vector<std::uint8_t>& data, std::size_t at) {
    return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
           (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
}

/// Whether the table directory of the font at `offset` and every table it lists lie within the data.
/// stb_truetype reads where the file's offsets point without checking them, so a damaged or foreign
/// file would be read out of bounds.
bool TablesWithin(const std::vector<std::uint8_t>& data, std::size_t offset) {
    constexpr std::size_t HeaderSize = 12;
    constexpr std::size_t RecordSize = 16;
    if (offset > data.size() || data.size() - offset < HeaderSize) {
        return false;
    }
    const std::uint32_t version = ReadU32(data, offset);
    // TrueType outlines: 1.0, or 'true' in old Apple fonts.
    if (version != 0x00010000u && version != 0x74727565u) {
        return false;
    }
    const std::size_t tables = (std::size_t{data[offset + 4]} << 8) | data[offset + 5];
    if (data.size() - offset - HeaderSize < tables * RecordSize) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = offset + HeaderSize + i * RecordSize;
        const std::uint64_t start = ReadU32(data, record + 8);
        const std::uint64_t length = ReadU32(data, record + 12);
        if (start + length > data.size()) {
            return false;
        }
    }
    return true;
}

/// The offset of the first font in the file (a collection's first member); -1 when the file's
/// structure does not hold together.
int FirstFontOffset(const std::vector<std::uint8_t>& data) {
    if (data.size() < 16) {
        return -1;
    }
    // A collection ('ttcf') lists its fonts' offsets from byte 12.
    const std::size_t offset = ReadU32(data, 0) == 0x74746366u ? ReadU32(data, 12) : 0;
    return TablesWithin(data, offset) ? static_cast<int>(offset) : -1;
}

}  // namespace

struct FontFace::Font {
    stbtt_fontinfo info{};
};

FontFace::FontFace(const std::filesystem::path& path)
    : data_(Files::ReadAllBytes(path)), font_(std::make_unique<Font>()) {
    const int offset = FirstFontOffset(data_);
    if (offset < 0 || stbtt_InitFont(&font_->info, data_.data(), offset) == 0) {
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
