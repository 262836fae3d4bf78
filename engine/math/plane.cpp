/*
 * Builds planes from a normal and a point, a distance or three points, and answers side, distance
 * and ray queries. The constructors and setters normalise the normal, and the queries rely on that
 * unit length without checking it. GetSide, ClosestPointOnPlane and Raycast start from
 * GetDistanceToPoint.
 */
#include "engine/math/plane.h"

#include "engine/math/mathf.h"

namespace Engine {

Plane::Plane(Vector3 normal, Vector3 point) noexcept {
    SetNormalAndPosition(normal, point);
}

Plane::Plane(Vector3 normal, float distance) noexcept : normal(normal.Normalized()), distance(distance) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) noexcept {
    Set3Points(a, b, c);
}

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 point) noexcept {
    normal = inNormal.Normalized();
    // Uses the member normal, already normalised: (0, 2, 0) through (0, 3, 0) gives distance -3,
    // not -6.
    distance = -Vector3::Dot(normal, point);
}

void Plane::Set3Points(Vector3 a, Vector3 b, Vector3 c) noexcept {
    normal = Vector3::Cross(b - a, c - a).Normalized();
    distance = -Vector3::Dot(normal, a);
}

void Plane::Flip() noexcept {
    normal = -normal;
    distance = -distance;
}

Plane Plane::flipped() const noexcept {
    Plane plane = *this;
    plane.Flip();
    return plane;
}

float Plane::GetDistanceToPoint(Vector3 point) const noexcept {
    return Vector3::Dot(normal, point) + distance;
}

bool Plane::GetSide(Vector3 point) const noexcept {
    return GetDistanceToPoint(point) > 0.0f;
}

bool Plane::SameSide(Vector3 a, Vector3 b) const noexcept {
    return GetSide(a) == GetSide(b);
}

Vector3 Plane::ClosestPointOnPlane(Vector3 point) const noexcept {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const noexcept {
    const float alongNormal = Vector3::Dot(ray.direction, normal);
    if (Mathf::Approximately(alongNormal, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Each unit along the ray changes the signed distance by alongNormal, so height 5 straight
    // down gives -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin) / alongNormal;
    return enter > 0.0f;
}

}  // namespace Engine
