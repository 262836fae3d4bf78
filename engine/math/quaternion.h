#pragma once

#include "engine/math/vector3.h"

namespace Engine {

/// A rotation as a unit quaternion {x, y, z, w}. `Quaternion{}` is all zeros (not a rotation); the
/// identity comes from `Quaternion::identity`. Angles are in degrees. `==` is exact and compares
/// components, so q and -q (the same rotation) differ; compare rotations with Angle().
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() noexcept = default;
    constexpr Quaternion(float x, float y, float z, float w) noexcept : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    /// At x = 90 or 270 (gimbal lock) z is 0 and y carries the whole turn about the vertical.
    [[nodiscard]] Vector3 eulerAngles() const noexcept;
    /// The angle in degrees (in [0, 360]) and unit axis of this rotation; the identity gives 0 and
    /// the x axis.
    void ToAngleAxis(float& angle, Vector3& axis) const noexcept;
    [[nodiscard]] Quaternion Normalized() const noexcept;
    /// Normalizes in place, with the same rule as the static Normalize.
    void Normalize() noexcept;

    /// A turn of `angle` degrees about `axis` (normalised here); the identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis) noexcept;
    /// Euler angles in degrees, applied Z first, then X, then Y (all about the world axes):
    /// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z) noexcept;
    static Quaternion Euler(Vector3 euler) noexcept;
    /// The rotation whose forward (z) axis is `forward` and whose up (y) axis lies in the plane of
    /// `forward` and `up`. A zero forward gives the identity; an up parallel to forward gives the
    /// shortest rotation from the world forward to `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up) noexcept;
    /// The shortest rotation turning the direction `from` onto `to`; the identity when either is zero.
    /// Opposite directions turn 180 degrees about an axis perpendicular to `from`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to) noexcept;
    /// `from` turned towards `to` by at most `maxDegreesDelta`, ending exactly on `to` when it is
    /// nearer than that; a negative delta turns away.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept;
    /// Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) noexcept;
    /// Spherical interpolation along the shorter arc; t outside [0, 1] extrapolates the turn.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
    /// Normalised component blend along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) noexcept;
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
    /// The reverse rotation (the conjugate, exact for unit quaternions).
    static constexpr Quaternion Inverse(Quaternion q) noexcept { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// The angle in degrees, in [0, 180], of the rotation from a to b; 0 when they are within float
    /// noise of each other.
    static float Angle(Quaternion a, Quaternion b) noexcept;
    /// q scaled to unit length; the identity when q is (nearly) zero.
    static Quaternion Normalize(Quaternion q) noexcept;

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) noexcept = default;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

/// Composition: `lhs * rhs` applies rhs first, then lhs.
constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) noexcept {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

/// `point` rotated by `rotation` (a unit quaternion). Gives the same bits as
/// Matrix4x4::Rotate(rotation).MultiplyVector(point).
Vector3 operator*(Quaternion rotation, Vector3 point) noexcept;

}  // namespace Engine
