#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/fwd.h"

#include <optional>

namespace Engine {

/// Screen points and rectangle transforms, for overlay canvases (no camera). Screen points are pixels
/// with (0, 0) at the bottom left; a rectangle's local points are relative to its pivot, in the units of
/// its own space (so the canvas's scale factor and every parent's scale are taken into account).
class RectTransformUtility {
  public:
    /// The point of the rectangle's plane under `screenPoint`, in the rectangle's local space: the ray
    /// from the screen point straight into the screen meets the plane. Missing when it does not (the
    /// rectangle is turned edge-on or lies behind the screen) and when its transform is scaled to
    /// nothing on some axis.
    [[nodiscard]] static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                   Vector2 screenPoint);
    /// Whether the point falls inside rect.rect(): minimum edges inside, maximum edges outside.
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    /// Where a local point of the rectangle lies on the screen (the way back).
    [[nodiscard]] static Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 localPoint);
    /// The screen-space bounds of the rectangle's four corners, in pixels.
    [[nodiscard]] static Rect ScreenRect(const RectTransform& rect);
};

}  // namespace Engine
