/*
 * Holds the 3D vector operations that need a square root, trigonometry, an assertion or the Mathf
 * helpers, on top of the plain arithmetic in the header. Lengths derive from SqrMagnitude(), and
 * MoveTowards() and ClampMagnitude() compare squares first so that a root is taken only when its
 * value is needed. A test that keeps zero out comes before each division by a length.
 */
#include "engine/math/vector3.h"

#include "base/assert.h"
#include "engine/math/detail/thresholds.h"
#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

#include <cmath>

namespace Engine {

using detail::AngleThreshold;
using detail::NormalizeThreshold;

Vector3::Vector3(const Vector4& v) noexcept : x(v.x), y(v.y), z(v.z) {}

float& Vector3::operator[](int index) {
    ZELTO_ASSERT(index >= 0 && index < 3, "Vector3 index out of range");
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::operator[](int index) const {
    ZELTO_ASSERT(index >= 0 && index < 3, "Vector3 index out of range");
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::Magnitude() const noexcept {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const noexcept {
    const float magnitude = Magnitude();
    // A NaN length fails this comparison too, so it also yields zero.
    return magnitude > NormalizeThreshold ? *this / magnitude : zero;
}

void Vector3::Normalize() noexcept {
    *this = Normalized();
}

float Vector3::Distance(Vector3 a, Vector3 b) noexcept {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The sign is tested before the squares because squaring would hide it: a negative step does
    // not count as arriving and moves away from the target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0, 0) towards (3, 4, 0) by 2, the squared distance 25 exceeds 4 and the result is
    // (1.2, 1.6, 0).
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) noexcept {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < AngleThreshold) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) noexcept {
    const float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < Mathf::Epsilon) {
        return zero;
    }
    // Dividing by the squared length lets onNormal have any length: (2, 3, 0) onto (0, 2, 0)
    // scales by 6 / 4 = 1.5 and gives (0, 3, 0).
    return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept {
    const float sqrMagnitude = planeNormal.SqrMagnitude();
    if (sqrMagnitude < Mathf::Epsilon) {
        return v;
    }
    return v - planeNormal * (Dot(v, planeNormal) / sqrMagnitude);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) noexcept {
    const float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude > maxLength * maxLength) {
        return v / std::sqrt(sqrMagnitude) * maxLength;
    }
    return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) noexcept {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

}  // namespace Engine
