#include "engine/math/quaternion.h"

#include "engine/math/detail/rotation_matrix.h"
#include "engine/math/mathf.h"

#include <cmath>

namespace Engine {
namespace {

// Dot products above this count as the same rotation (float noise).
constexpr float SameRotationDot = 1.0f - 0.000001f;

// Directions whose sum is shorter than about 1e-6 count as opposite in FromToRotation.
constexpr float OppositeHalfSumSquared = 0.5e-12f;

// Above this cosine of the half angle, slerp falls back to a normalised lerp: sin(theta) is too close
// to 0 to divide by.
constexpr float SlerpLinearCosine = 0.9999f;

// Below this cosine of the pitch, eulerAngles() treats the rotation as gimbal locked. It balances the
// yaw error of the general formula (about 1e-7 / cos) against the pitch the locked formula ignores.
constexpr float GimbalLockCosine = 0.0003f;

// Degrees in [0, 360); a value that rounds up to 360 and a negative zero both become 0.
float WrapDegrees(float degrees) {
    const float wrapped = degrees < 0.0f ? degrees + 360.0f : degrees;
    return (wrapped >= 360.0f || wrapped == 0.0f) ? 0.0f : wrapped;
}

// The rotation of an orthonormal basis given as the columns of a 3x3 matrix.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Branch on the largest diagonal term so the square root never sees a small argument.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Vector3 Quaternion::eulerAngles() const noexcept {
    const Quaternion q = Normalize(*this);
    // The elements of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    float x;
    float y;
    float z;
    if (cosX > GimbalLockCosine) {
        x = std::atan2(-m12, cosX);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Turning about Z then X by +-90 degrees equals turning about Y, so Y takes the whole turn.
        x = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg),
            WrapDegrees(z * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const noexcept {
    const Quaternion q = Normalize(*this);
    const Vector3 vector{q.x, q.y, q.z};
    angle = 2.0f * std::atan2(vector.Magnitude(), q.w) * Mathf::Rad2Deg;
    axis = vector.Normalized();
    if (axis == Vector3::zero) {
        axis = Vector3::right;
    }
}

Quaternion Quaternion::Normalized() const noexcept {
    return Normalize(*this);
}

void Quaternion::Normalize() noexcept {
    *this = Normalize(*this);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) noexcept {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::zero) {
        return identity;
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) noexcept {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion aboutX{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion aboutY{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion aboutZ{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return aboutY * aboutX * aboutZ;
}

Quaternion Quaternion::Euler(Vector3 euler) noexcept {
    return Euler(euler.x, euler.y, euler.z);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) noexcept {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero) {
        return identity;
    }
    const Vector3 right = Vector3::Cross(up.Normalized(), f).Normalized();
    if (right == Vector3::zero) {
        return FromToRotation(Vector3::forward, f);
    }
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) noexcept {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::zero || b == Vector3::zero) {
        return identity;
    }
    // For unit vectors 1 + Dot(a, b) == |a + b|² / 2; the right side keeps its precision when the
    // directions are nearly opposite, where 1 + Dot rounds to 0.
    const float halfSumSquared = (a + b).SqrMagnitude() * 0.5f;
    if (halfSumSquared < OppositeHalfSumSquared) {
        // Any perpendicular axis will do; prefer one in the plane of `from` and the vertical, so a
        // horizontal direction turns about up (turning around keeps up up).
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up, a).Normalized();
        if (axis == Vector3::zero) {
            axis = Vector3::ProjectOnPlane(Vector3::right, a).Normalized();
        }
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The half-way quaternion: (a x b, 1 + a . b) normalised is the rotation by the angle between them.
    const Vector3 cross = Vector3::Cross(a, b);
    return Normalize({cross.x, cross.y, cross.z, halfSumSquared});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept {
    const float angle = Angle(from, to);
    if (angle == 0.0f || angle <= maxDegreesDelta) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) noexcept {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    if (cosine > SlerpLinearCosine) {
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b) noexcept {
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return cosine > SameRotationDot ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) noexcept {
    const float magnitude = std::sqrt(Dot(q, q));
    if (magnitude < Mathf::Epsilon) {
        return identity;
    }
    return {q.x / magnitude, q.y / magnitude, q.z / magnitude, q.w / magnitude};
}

Vector3 operator*(Quaternion rotation, Vector3 point) noexcept {
    const auto [m] = detail::RotationMatrixOf(rotation);
    return {m[0][0] * point.x + m[0][1] * point.y + m[0][2] * point.z,
            m[1][0] * point.x + m[1][1] * point.y + m[1][2] * point.z,
            m[2][0] * point.x + m[2][1] * point.y + m[2][2] * point.z};
}

}  // namespace Engine
