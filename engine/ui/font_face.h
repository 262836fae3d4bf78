#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

/// A glyph drawn in coverage values, one byte a pixel (0 empty, 255 covered), rows top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen position on the baseline to the bitmap's top left corner, in pixels; y grows
    /// downwards (a glyph above the baseline has a negative top).
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// One face of a TrueType font, read once: the metrics text is measured with (TextLayout) and the
/// glyphs a drawing backend draws, so both agree to the pixel. Metrics are in font units; Scale turns
/// them into pixels.
class FontFace {
  public:
    /// Throws FileError when the file cannot be read, std::runtime_error when it is no TrueType font.
    explicit FontFace(const std::filesystem::path& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// DejaVu Sans, or its bold face, from FontFiles; loaded on first use. Throws FontNotFoundError
    /// when the font is not installed.
    [[nodiscard]] static const FontFace& Regular();
    [[nodiscard]] static const FontFace& Bold();

    /// Font units to pixels for `size` pixels per em.
    [[nodiscard]] float Scale(float size) const;
    /// The glyph's advance plus the kerning towards `next` (0: none follows).
    [[nodiscard]] float Advance(char32_t glyph, char32_t next) const;
    /// From one baseline to the next.
    [[nodiscard]] float lineSpacing() const noexcept { return lineSpacing_; }
    /// From the top of a line to its baseline.
    [[nodiscard]] float ascent() const noexcept { return ascent_; }

    /// The glyph at `scale` (see Scale); empty for one without an outline (a space).
    [[nodiscard]] GlyphBitmap Rasterize(char32_t glyph, float scale) const;

  private:
    struct Font;

    std::vector<std::uint8_t> data_;
    std::unique_ptr<Font> font_;
    float lineSpacing_ = 0.0f;
    float ascent_ = 0.0f;
};

}  // namespace Engine
