#pragma once

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace Engine {

/// One widget as the screen shows it.
struct DrawnWidget {
    /// An Image or a Text.
    Ref<Graphic> widget;
    /// The root canvas it is drawn in.
    Ref<Canvas> canvas;
    /// The bounds of its rectangle on the screen, in pixels.
    Rect screenRect;
};

/// The widgets of every running canvas in drawing order, which is also the order the pointer meets
/// them in reverse: root canvases by sorting order (lower first), equal orders and the widgets of one
/// canvas in hierarchy order (scene order, depth first, attach order; later on top). A widget counts
/// when it is enabled on an object active in the hierarchy, has a rectangle transform and an enabled
/// canvas above it.
class UiWidgets {
  public:
    /// Back to front. What a drawing backend draws, and in that order.
    [[nodiscard]] static std::vector<DrawnWidget> InDrawingOrder();
    /// The topmost raycast target whose rectangle contains the screen point; missing when none.
    [[nodiscard]] static Ref<Graphic> RaycastTopmost(Vector2 screenPoint);
    /// The button a pointer at the screen point presses: the nearest Button on the topmost raycast
    /// target's object or above it, enabled or not (a disabled one keeps the press and clicks nothing).
    /// Missing when no widget takes the point, or when the one that does has no button above it (then
    /// the widget blocks the point).
    [[nodiscard]] static Ref<Button> ButtonAt(Vector2 screenPoint);
};

}  // namespace Engine
