#include "engine/ui/text_layout.h"

#include "engine/core/files.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

/// One face of the font, read once.
class FontFace {
  public:
    explicit FontFace(const char* path) : data_(Files::ReadAllBytes(path)) {
        if (data_.empty() ||
            stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
            throw std::runtime_error(std::string("text layout: ") + path + " is not a TrueType font");
        }
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
        lineSpacing_ = static_cast<float>(ascent - descent + lineGap);
    }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Font units to pixels for `size` pixels per em.
    [[nodiscard]] float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_, size); }
    /// In font units: the glyph's advance, plus the kerning towards `next` (0: none follows).
    [[nodiscard]] float Advance(char32_t glyph, char32_t next) const {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(glyph), &advance, &bearing);
        const int kerning = next == 0 ? 0
                                      : stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(glyph),
                                                                      static_cast<int>(next));
        return static_cast<float>(advance + kerning);
    }
    [[nodiscard]] float lineSpacing() const noexcept { return lineSpacing_; }

  private:
    std::vector<std::uint8_t> data_;
    stbtt_fontinfo info_{};
    float lineSpacing_ = 0.0f;
};

const FontFace& FaceFor(const TextStyle& style) {
    static const FontFace regular(ZELTO_FONT_REGULAR);
    static const FontFace bold(ZELTO_FONT_BOLD);
    return style.bold ? bold : regular;
}

/// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80u) {
        return 1;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        return 2;
    }
    if ((lead & 0xF0u) == 0xE0u) {
        return 3;
    }
    if ((lead & 0xF8u) == 0xF0u) {
        return 4;
    }
    return 0;
}

/// The code points of UTF-8 text; a byte that starts no valid sequence stands for one Replacement.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        bool valid = length != 0 && i + length <= text.size();
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            point = (point << 6) | (next & 0x3Fu);
        }
        points.push_back(valid ? point : Replacement);
        i += valid ? length : 1;
    }
    return points;
}

}  // namespace

TextLayout TextLayout::Measure(std::span<const TextRun> runs) {
    TextLayout layout;
    if (runs.empty()) {
        return layout;
    }
    TextLine line;
    for (const TextRun& run : runs) {
        const FontFace& face = FaceFor(run.style);
        const float scale = face.Scale(run.style.size);
        const float spacing = face.lineSpacing() * scale;
        line.height = std::max(line.height, spacing);
        const std::vector<char32_t> points = Decode(run.text);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i] == U'\n') {
                layout.lines.push_back(line);
                line = {0.0f, spacing};
                continue;
            }
            const char32_t next = i + 1 < points.size() && points[i + 1] != U'\n' ? points[i + 1] : 0;
            line.width += face.Advance(points[i], next) * scale;
        }
    }
    layout.lines.push_back(line);
    for (const TextLine& each : layout.lines) {
        layout.size.x = std::max(layout.size.x, each.width);
        layout.size.y += each.height;
    }
    return layout;
}

}  // namespace Engine
