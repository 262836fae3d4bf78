#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Engine {

/// An axis-aligned box given by its centre and its half-size `extents`. `Bounds{}` is the empty box at
/// the origin (a single point). Every test includes the box's faces, so boxes that touch intersect.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() noexcept = default;
    /// `size` is the full edge lengths; the extents are half of it.
    constexpr Bounds(Vector3 center, Vector3 size) noexcept : center(center), extents(size * 0.5f) {}

    [[nodiscard]] constexpr Vector3 min() const noexcept { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const noexcept { return center + extents; }
    [[nodiscard]] constexpr Vector3 size() const noexcept { return extents * 2.0f; }

    void SetMinMax(Vector3 min, Vector3 max) noexcept;
    /// Grows the box to hold `point`.
    void Encapsulate(Vector3 point) noexcept;
    /// Grows the box to hold `bounds`.
    void Encapsulate(const Bounds& bounds) noexcept;
    /// Adds `amount` to the size on every axis (half of it on each side).
    void Expand(float amount) noexcept;
    void Expand(Vector3 amount) noexcept;

    /// True for points inside or on the faces.
    [[nodiscard]] bool Contains(Vector3 point) const noexcept;
    /// True when the boxes overlap or touch.
    [[nodiscard]] bool Intersects(const Bounds& bounds) const noexcept;
    /// True when the ray meets the box at or after its origin (touching an edge counts).
    [[nodiscard]] bool IntersectRay(const Ray& ray) const noexcept;
    /// As IntersectRay(ray); `distance` is where the ray enters the box, negative when the origin is
    /// inside (0 for a zero direction). It is left unchanged on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const noexcept;
    /// The point of the box nearest to `point`; `point` itself when it is inside.
    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const noexcept;
    /// The squared distance from `point` to the box; 0 inside.
    [[nodiscard]] float SqrDistance(Vector3 point) const noexcept;

    friend constexpr bool operator==(const Bounds&, const Bounds&) noexcept = default;
};

}  // namespace Engine
