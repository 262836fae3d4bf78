/*
 * Walks the runs once, placing each glyph at the width its line has reached so far and closing a
 * line at each '\n'. The finished lines then give the total size.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/font_face.h"
#include "engine/ui/utf8.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {
namespace {

const FontFace& FaceFor(const TextStyle& style) {
    return style.bold ? FontFace::Bold() : FontFace::Regular();
}

}  // namespace

TextLayout TextLayout::Measure(std::span<const TextRun> runs) {
    TextLayout layout;
    if (runs.empty()) {
        return layout;
    }
    TextLine line;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const FontFace& face = FaceFor(run.style);
        const float scale = face.Scale(run.style.size);
        const float spacing = face.lineSpacing() * scale;
        line.height = std::max(line.height, spacing);
        const std::vector<char32_t> points = DecodeUtf8(run.text);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i] == U'\n') {
                layout.lines.push_back(line);
                // The new line starts with the spacing of the run holding the break, so an empty
                // line still has height.
                line = {0.0f, spacing};
                continue;
            }
            // Zero stands for no following glyph: pairs reach neither across a break nor into the
            // next run.
            const char32_t next = i + 1 < points.size() && points[i + 1] != U'\n' ? points[i + 1] : 0;
            layout.glyphs.push_back(
                {points[i], static_cast<int>(r), static_cast<int>(layout.lines.size()), line.width});
            line.width += face.Advance(points[i], next) * scale;
        }
    }
    // No break closes the last line, so "a\n" gives two lines.
    layout.lines.push_back(line);
    for (const TextLine& each : layout.lines) {
        layout.size.x = std::max(layout.size.x, each.width);
        layout.size.y += each.height;
    }
    return layout;
}

}  // namespace Engine
