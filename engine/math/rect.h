#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

/// A 2D rectangle from corner (x, y) with `width` and `height` (screen and UI space, y up). `Rect{}` is
/// zero. The computed edges and sizes are read with methods in field style (`xMin()`, `center()`).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() noexcept = default;
    constexpr Rect(float x, float y, float width, float height) noexcept
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) noexcept
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// The rectangle between the two corners (a negative size when max is below min).
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) noexcept {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    [[nodiscard]] constexpr float xMin() const noexcept { return x; }
    [[nodiscard]] constexpr float yMin() const noexcept { return y; }
    [[nodiscard]] constexpr float xMax() const noexcept { return x + width; }
    [[nodiscard]] constexpr float yMax() const noexcept { return y + height; }
    [[nodiscard]] constexpr Vector2 min() const noexcept { return {xMin(), yMin()}; }
    [[nodiscard]] constexpr Vector2 max() const noexcept { return {xMax(), yMax()}; }
    [[nodiscard]] constexpr Vector2 position() const noexcept { return {x, y}; }
    [[nodiscard]] constexpr Vector2 size() const noexcept { return {width, height}; }
    [[nodiscard]] constexpr Vector2 center() const noexcept { return {x + width / 2.0f, y + height / 2.0f}; }

    /// Half-open: the minimum edges are inside, the maximum edges outside, so rectangles that tile a
    /// screen never both contain a point. A negative width or height contains nothing.
    [[nodiscard]] bool Contains(Vector2 point) const noexcept;
    /// Tests x and y of the point; z is ignored.
    [[nodiscard]] bool Contains(Vector3 point) const noexcept;
    /// True when the interiors overlap; rectangles that only share an edge do not.
    [[nodiscard]] bool Overlaps(const Rect& other) const noexcept;
    /// As Overlaps(other), first turning rectangles with a negative width or height the right way.
    [[nodiscard]] bool Overlaps(const Rect& other, bool allowInverse) const noexcept;

    /// The point at normalised coordinates (0..1 per axis, clamped) inside the rectangle.
    static Vector2 NormalizedToPoint(const Rect& rectangle, Vector2 normalizedCoordinates) noexcept;
    /// The normalised coordinates (clamped to 0..1) of `point` inside the rectangle.
    static Vector2 PointToNormalized(const Rect& rectangle, Vector2 point) noexcept;

    friend constexpr bool operator==(const Rect&, const Rect&) noexcept = default;
};

}  // namespace Engine
