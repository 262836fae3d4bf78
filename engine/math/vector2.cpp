/*
 * Implements the Vector2 operations that need roots, angles, clamping or checked indexing.
 * MoveTowards and ClampMagnitude compare squared lengths and take a root only when they have to
 * scale. SignedAngle takes its size from Angle and its sign from the 2D cross product.
 */
#include "engine/math/vector2.h"

#include "base/assert.h"
#include "engine/math/detail/thresholds.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

#include <cmath>

namespace Engine {

using detail::AngleThreshold;
using detail::NormalizeThreshold;

Vector2::Vector2(const Vector3& v) noexcept : x(v.x), y(v.y) {}

float& Vector2::operator[](int index) {
    ZELTO_ASSERT((index == 0 || index == 1), "Vector2 index out of range");
    return index == 0 ? x : y;
}

float Vector2::operator[](int index) const {
    ZELTO_ASSERT((index == 0 || index == 1), "Vector2 index out of range");
    return index == 0 ? x : y;
}

float Vector2::Magnitude() const noexcept {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const noexcept {
    const float magnitude = Magnitude();
    return magnitude > NormalizeThreshold ? *this / magnitude : zero;
}

void Vector2::Normalize() noexcept {
    *this = Normalized();
}

float Vector2::Distance(Vector2 a, Vector2 b) noexcept {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Coincident points return here, before the division by their distance. A negative delta must
    // skip the squared comparison, which would lose its sign: from (0, 0) towards (3, 4), delta -5
    // moves away to (-3, -4).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) noexcept {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < AngleThreshold) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) noexcept {
    // Counter-clockwise is positive with y up: (1, 0) to (0, 1) gives 90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) noexcept {
    const float sqrMagnitude = v.SqrMagnitude();
    // A vector that passes this test has a length above zero, so the division is defined. (3, 4)
    // limited to 2.5 becomes (1.5, 2).
    if (sqrMagnitude > maxLength * maxLength) {
        return v / std::sqrt(sqrMagnitude) * maxLength;
    }
    return v;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) noexcept {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

}  // namespace Engine
