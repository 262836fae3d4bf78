#pragma once

#include "engine/gl/detail/draw_context.h"
#include "engine/ui/ui_widgets.h"

#include <span>

namespace Engine::detail {

/// Draws the widgets over everything, in the order given (back to front), on a screen of `width` x
/// `height` pixels: an image as its sprite tinted by its colour (without one, a rectangle of its
/// colour) over its screen rectangle, a text as its runs placed by its alignment.
void DrawInterface(DrawContext& context, std::span<const DrawnWidget> widgets, int width, int height);

}  // namespace Engine::detail
