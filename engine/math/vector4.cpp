/*
 * Gives the 4D vector its indexing, lengths, interpolation, stepping, projection and
 * component-wise extremes, with w treated as a fourth coordinate like the others. A homogeneous
 * point therefore has its w counted in Magnitude(), Distance() and Normalized(), and nothing here
 * divides by w.
 */
#include "engine/math/vector4.h"

#include "base/assert.h"
#include "engine/math/detail/thresholds.h"
#include "engine/math/mathf.h"

#include <cmath>

namespace Engine {

using detail::NormalizeThreshold;

float& Vector4::operator[](int index) {
    ZELTO_ASSERT(index >= 0 && index < 4, "Vector4 index out of range");
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}

float Vector4::operator[](int index) const {
    ZELTO_ASSERT(index >= 0 && index < 4, "Vector4 index out of range");
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}

float Vector4::Magnitude() const noexcept {
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const noexcept {
    const float magnitude = Magnitude();
    // The point (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
    return magnitude > NormalizeThreshold ? *this / magnitude : zero;
}

void Vector4::Normalize() noexcept {
    *this = Normalized();
}

float Vector4::Distance(Vector4 a, Vector4 b) noexcept {
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) noexcept {
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test protects the division below; the sign test stops a negative step, whose square
    // is positive, from passing as arrival.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) noexcept {
    const float sqrMagnitude = onNormal.SqrMagnitude();
    // The limit applies to the squared length, which is the divisor below.
    if (sqrMagnitude < Mathf::Epsilon) {
        return zero;
    }
    return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

Vector4 Vector4::Min(Vector4 a, Vector4 b) noexcept {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(Vector4 a, Vector4 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

}  // namespace Engine
