#pragma once

#include "engine/math/vector2.h"
#include "engine/ui/text_run.h"

#include <span>
#include <vector>

namespace Engine {

/// One line of laid-out text.
struct TextLine {
    /// From the first glyph's origin to the last glyph's advance, in canvas units.
    float width = 0.0f;
    /// The line's height: the largest line spacing of the styles on it.
    float height = 0.0f;
};

/// One glyph as laid out. Line breaks have none.
struct PlacedGlyph {
    char32_t codePoint = 0;
    /// The index of its run among those measured.
    int run = 0;
    /// The index of its line in TextLayout::lines.
    int line = 0;
    /// From the line's start to the glyph's origin on the baseline, in canvas units.
    float x = 0.0f;
};

/// The size text takes, measured with the font the screen front end draws it with (DejaVu Sans, and
/// its bold face for bold runs; italic runs share the regular advances). Lines break at '\n' only.
struct TextLayout {
    /// Top to bottom; none for empty text.
    std::vector<TextLine> lines;
    /// The widest line by the sum of the line heights.
    Vector2 size;
    /// Every glyph in text order, placed as measured: what a drawing backend draws.
    std::vector<PlacedGlyph> glyphs;

    /// Lays out `runs` (TextRun sizes are pixels per em in canvas units). Text that is not valid UTF-8
    /// measures each bad byte as a replacement character. Throws std::runtime_error when a font file
    /// cannot be read (FontNotFoundError when it is not installed).
    [[nodiscard]] static TextLayout Measure(std::span<const TextRun> runs);
};

}  // namespace Engine
