#pragma once

#include "engine/gl/detail/draw_batch.h"
#include "engine/gl/detail/glyph_atlas.h"
#include "engine/math/matrix4x4.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_run.h"

#include <cstdint>
#include <span>

namespace Engine::detail {

/// Where a line of text starts in its box.
enum class LineAlignment : std::uint8_t { Left, Center, Right };

/// Where laid-out text goes. Everything but `toBatch` is in the layout's own units (the run sizes'),
/// in a plane with y up.
struct TextPlacement {
    /// The box the lines are aligned in, horizontally.
    float boxLeft = 0.0f;
    float boxWidth = 0.0f;
    LineAlignment alignment = LineAlignment::Left;
    /// The top of the first line.
    float top = 0.0f;
    /// Pixels one layout unit covers on the screen, for the size the glyphs are rasterised at.
    float pixelsPerUnit = 1.0f;
    /// From the plane to the batch's space.
    Matrix4x4 toBatch = Matrix4x4::identity;
    /// Above 0: the glyphs' outlines instead of the glyphs, each glyph grown by this many rasterised
    /// pixels and drawn in `outlineColor` (drawn first, the glyphs then go over them).
    int outlinePixels = 0;
    Color outlineColor;
};

/// Adds a quad per visible glyph of `layout` (measured from `runs`) to `batch`, in each run's colour
/// (or the placement's outline colour), slanted for italic runs. When the atlas has no room for a glyph,
/// the batch is drawn (as GL_TRIANGLES, with the program and state in force) and the atlas emptied;
/// only a glyph larger than the whole atlas is left out.
void AddTextQuads(std::span<const TextRun> runs, const TextLayout& layout, const TextPlacement& placement,
                  GlyphAtlas& atlas, DrawBatch& batch);

}  // namespace Engine::detail
