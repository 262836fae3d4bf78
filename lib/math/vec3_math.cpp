/*
 * Answers geometric questions about rays, view cones, curves and lines in 3D, from the arguments
 * alone and with no state kept between calls. The closest-point functions build on one another:
 * the path search asks the segment function about each pair of neighbours, and that one starts
 * from the projection on the infinite line.
 */
#include "lib/math/vec3_math.h"

#include <cmath>

namespace ZeltoLib::Math {

using Engine::Vector3;

Vector3 Vec3Math::RayToPointAtY(const Engine::Ray& ray, float y) noexcept {
    // The factor solves origin.y + s * direction.y = y: from height 10 with direction.y = -2 to y
    // = 4, s = 6 / 2 = 3.
    return ray.origin + ray.direction * ((ray.origin.y - y) / -ray.direction.y);
}

Vector3 Vec3Math::RayToPointAtZ(const Engine::Ray& ray, float z) noexcept {
    return ray.origin + ray.direction * ((ray.origin.z - z) / -ray.direction.z);
}

Vector3 Vec3Math::RayToPointAtX(const Engine::Ray& ray, float x) noexcept {
    return ray.origin + ray.direction * ((ray.origin.x - x) / -ray.direction.x);
}

bool Vec3Math::IsInsideFieldOfVision(Vector3 pos, Vector3 forwardNormalized, Vector3 targetPos,
                                     float visionHalfAngleDeg, float visionStartWidth) noexcept {
    const Vector3 toTarget = (targetPos - pos).Normalized();
    // The cone's tip lies behind pos, so a point between the two can be within the cone's angle;
    // this test rejects it.
    if (Vector3::Dot(toTarget, forwardNormalized) < 0.0f) {
        return false;
    }
    const Vector3 apex = pos - forwardNormalized * visionStartWidth;
    const Vector3 fromApex = (targetPos - apex).Normalized();
    return Vector3::Dot(fromApex, forwardNormalized) > std::cos(visionHalfAngleDeg * 0.017453292f);
}

Vector3 Vec3Math::CalculateBezier(Vector3 startPos, Vector3 startPosHandle, Vector3 endPos,
                                  Vector3 endPosHandle, float t) noexcept {
    const float u = 1.0f - t;
    // The end precedes its handle in the argument list, but the handle takes the third weight and
    // the end the last.
    return u * u * u * startPos + 3.0f * u * u * t * startPosHandle + 3.0f * u * t * t * endPosHandle +
           t * t * t * endPos;
}

Vector3 Vec3Math::GetClosestPointOnLine(Vector3 point, Vector3 lineP1, Vector3 lineP2) noexcept {
    const Vector3 d = lineP2 - lineP1;
    // The fraction of the way from lineP1 to lineP2, not clamped: for (0, 0, 0) to (4, 0, 0) and
    // point (1, 3, 0) it is 4 / 16 = 0.25.
    const float s = Vector3::Dot(point - lineP1, d) / Vector3::Dot(d, d);
    return lineP1 + d * s;
}

Vector3 Vec3Math::GetClosestPointOnLineSegment(Vector3 point, Vector3 lineP1, Vector3 lineP2) noexcept {
    const Vector3 c = GetClosestPointOnLine(point, lineP1, lineP2);
    // Coincident ends make c NaN; every comparison is then false and an end is returned.
    if (Vector3::Dot(lineP1 - c, lineP2 - c) < 0.0f) {
        return c;
    }
    return (point - lineP1).SqrMagnitude() < (point - lineP2).SqrMagnitude() ? lineP1 : lineP2;
}

Vector3 Vec3Math::GetClosestPointOnPath(Vector3 point, std::span<const Vector3> path,
                                        int& closestPointIdx) noexcept {
    Vector3 result;
    closestPointIdx = -1;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 c = GetClosestPointOnLineSegment(point, path[i], path[i + 1]);
        const float distance = (c - point).SqrMagnitude();
        if (distance < best) {
            result = c;
            closestPointIdx = static_cast<int>(i);
            best = distance;
        }
    }
    return result;
}

Vector3 Vec3Math::GetOrthogonal(Vector3 vec) noexcept {
    // On absolute values: with signed ones (0, 0, z < 0) took the first branch and gave zero.
    if (std::abs(vec.z) < std::abs(vec.x)) {
        return {vec.y, -vec.x, 0.0f};
    }
    return {0.0f, -vec.z, vec.y};
}

}  // namespace ZeltoLib::Math
