#include "engine/gl/detail/text_quads.h"

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/ui/font_face.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace Engine::detail {
namespace {

/// How far an italic glyph leans: x moves by this share of the height above the baseline.
constexpr float ItalicSlant = 0.2f;

float LineStart(const TextPlacement& placement, float lineWidth) {
    switch (placement.alignment) {
        case LineAlignment::Left:
            break;
        case LineAlignment::Center:
            return placement.boxLeft + (placement.boxWidth - lineWidth) * 0.5f;
        case LineAlignment::Right:
            return placement.boxLeft + placement.boxWidth - lineWidth;
    }
    return placement.boxLeft;
}

}  // namespace

void AddTextQuads(std::span<const TextRun> runs, const TextLayout& layout, const TextPlacement& placement,
                  GlyphAtlas& atlas, DrawBatch& batch) {
    // Each line's baseline sits below its top by the font's ascent, in the share of the line's height
    // that the ascent takes of the line spacing.
    const FontFace& regular = FontFace::Regular();
    const float ascentShare = regular.ascent() / regular.lineSpacing();
    std::vector<float> baselines;
    float top = placement.top;
    for (const TextLine& line : layout.lines) {
        baselines.push_back(top - line.height * ascentShare);
        top -= line.height;
    }

    for (const PlacedGlyph& placed : layout.glyphs) {
        const TextRun& run = runs[static_cast<std::size_t>(placed.run)];
        const FontFace& face = run.style.bold ? FontFace::Bold() : regular;
        const int pixelSize = Mathf::Max(1, Mathf::RoundToInt(run.style.size * placement.pixelsPerUnit));
        const AtlasGlyph* glyph = atlas.Find(face, pixelSize, placed.codePoint, placement.outlinePixels);
        if (glyph == nullptr) {
            // The atlas is full: what was gathered so far is drawn from it as it stands, then it starts
            // afresh, so this frame still shows every glyph.
            batch.Flush(GL_TRIANGLES);
            atlas.Clear();
            glyph = atlas.Find(face, pixelSize, placed.codePoint, placement.outlinePixels);
        }
        if (glyph == nullptr || glyph->width == 0) {
            continue;
        }
        const TextLine& line = layout.lines[static_cast<std::size_t>(placed.line)];
        const float baseline = baselines[static_cast<std::size_t>(placed.line)];
        // Layout units per rasterised pixel.
        const float unit = run.style.size / static_cast<float>(pixelSize);
        const float x0 = LineStart(placement, line.width) + placed.x + static_cast<float>(glyph->left) * unit;
        const float x1 = x0 + static_cast<float>(glyph->width) * unit;
        const float y1 = baseline - static_cast<float>(glyph->top) * unit;
        const float y0 = y1 - static_cast<float>(glyph->height) * unit;
        const float slant = run.style.italic ? ItalicSlant : 0.0f;
        const Color color = placement.outlinePixels > 0 ? placement.outlineColor : run.style.color;
        const auto corner = [&](float x, float y, float u, float v) {
            const Vector3 point(x + (y - baseline) * slant, y, 0.0f);
            return BatchVertex{placement.toBatch.MultiplyPoint3x4(point), color, {u, v}};
        };
        const AtlasRegion& uv = glyph->region;
        // The atlas's rows run top to bottom, as the bitmap's do.
        batch.AddQuad(corner(x0, y0, uv.uvMin.x, uv.uvMax.y), corner(x1, y0, uv.uvMax.x, uv.uvMax.y),
                      corner(x1, y1, uv.uvMax.x, uv.uvMin.y), corner(x0, y1, uv.uvMin.x, uv.uvMin.y));
    }
}

}  // namespace Engine::detail
