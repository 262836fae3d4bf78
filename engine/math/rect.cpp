/*
 * Tests points and rectangles against a rectangle and converts between points and 0..1
 * coordinates. The tests compare the edges as they stand, and a negative size puts the maximum
 * edge below the minimum. The Overlaps overload with allowInverse turns copies upright first and
 * leaves its inputs unchanged.
 */
#include "engine/math/rect.h"

#include "engine/math/mathf.h"

namespace Engine {
namespace {

Rect Upright(const Rect& rect) {
    Rect upright = rect;
    if (upright.width < 0.0f) {
        // The corner moves while the width is still negative; flipping the sign first would move
        // it the wrong way. x 10 with width -4 becomes x 6 with width 4.
        upright.x += upright.width;
        upright.width = -upright.width;
    }
    if (upright.height < 0.0f) {
        upright.y += upright.height;
        upright.height = -upright.height;
    }
    return upright;
}

}  // namespace

bool Rect::Contains(Vector2 point) const noexcept {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(Vector3 point) const noexcept {
    return Contains(Vector2(point));
}

bool Rect::Overlaps(const Rect& other) const noexcept {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const noexcept {
    if (!allowInverse) {
        return Overlaps(other);
    }
    return Upright(*this).Overlaps(Upright(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& rectangle, Vector2 normalizedCoordinates) noexcept {
    return {Mathf::Lerp(rectangle.xMin(), rectangle.xMax(), normalizedCoordinates.x),
            Mathf::Lerp(rectangle.yMin(), rectangle.yMax(), normalizedCoordinates.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rectangle, Vector2 point) noexcept {
    return {Mathf::InverseLerp(rectangle.xMin(), rectangle.xMax(), point.x),
            Mathf::InverseLerp(rectangle.yMin(), rectangle.yMax(), point.y)};
}

}  // namespace Engine
