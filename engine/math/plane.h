#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Engine {

/// The plane of points p with Dot(normal, p) + distance == 0; `normal` is a unit vector and points to
/// the plane's positive side. `Plane{}` has a zero normal (no plane).
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() noexcept = default;
    /// The plane through `point` facing `normal` (normalised here).
    Plane(Vector3 normal, Vector3 point) noexcept;
    /// The plane facing `normal` (normalised here) at signed `distance` from the origin along -normal.
    Plane(Vector3 normal, float distance) noexcept;
    /// The plane through three points; its normal is Cross(b - a, c - a), normalised.
    Plane(Vector3 a, Vector3 b, Vector3 c) noexcept;

    void SetNormalAndPosition(Vector3 inNormal, Vector3 point) noexcept;
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) noexcept;
    /// Turns the plane around: same points, opposite normal.
    void Flip() noexcept;
    [[nodiscard]] Plane flipped() const noexcept;

    /// Signed: positive on the side the normal points to.
    [[nodiscard]] float GetDistanceToPoint(Vector3 point) const noexcept;
    /// True strictly on the positive side; a point on the plane is on the negative side.
    [[nodiscard]] bool GetSide(Vector3 point) const noexcept;
    /// True when both points are strictly positive, or both on the plane or negative.
    [[nodiscard]] bool SameSide(Vector3 a, Vector3 b) const noexcept;
    [[nodiscard]] Vector3 ClosestPointOnPlane(Vector3 point) const noexcept;
    /// Intersects the ray's line with the plane. `enter` is the distance along the ray to the
    /// crossing, negative when it lies behind the origin (then the result is false). A ray parallel
    /// to the plane (also one lying in it) gives false and `enter` 0.
    bool Raycast(const Ray& ray, float& enter) const noexcept;

    friend constexpr bool operator==(const Plane&, const Plane&) noexcept = default;
};

}  // namespace Engine
