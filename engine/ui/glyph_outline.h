#pragma once

#include "engine/ui/font_face.h"

namespace Engine {

/// The glyph grown by `radius` pixels on every side (0 or more): each pixel takes the strongest
/// coverage within the radius around it, fading over the last pixel, so the grown glyph drawn under
/// the glyph itself gives it an outline of that width. The bitmap grows by the radius on each side
/// and `left` and `top` move with it, so it stays in place on the pen position.
[[nodiscard]] GlyphBitmap GrowGlyph(const GlyphBitmap& glyph, int radius);

}  // namespace Engine
