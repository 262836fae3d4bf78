#pragma once

#include "engine/math/vector2.h"

namespace Engine {

struct Vector4;

/// A 3D vector of floats in the engine's left-handed, Y-up space: x right, y up, z forward.
/// `Vector3{}` is zero; `==` is exact.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() noexcept = default;
    constexpr Vector3(float x, float y, float z) noexcept : x(x), y(y), z(z) {}
    /// A 2D vector lifted into the XY plane at depth z.
    explicit constexpr Vector3(Vector2 v, float z = 0.0f) noexcept : x(v.x), y(v.y), z(z) {}
    /// The x, y and z of a 4D vector; w is dropped.
    explicit Vector3(const Vector4& v) noexcept;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    /// 0 is x, 1 is y, 2 is z; other indices are a programming error.
    float& operator[](int index);
    float operator[](int index) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y + z * z; }
    /// The unit vector in the same direction; the zero vector when the length is 0.00001 or less.
    [[nodiscard]] Vector3 Normalized() const noexcept;
    /// Normalizes in place, with the same rule as Normalized().
    void Normalize() noexcept;

    static constexpr float Dot(Vector3 a, Vector3 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Left-handed: Cross(right, up) is forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) noexcept {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) noexcept;
    /// t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) noexcept;
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves `current` in a straight line towards `target` by at most `maxDistanceDelta`, stopping on it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept;
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// The unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) noexcept;
    /// Angle() with the sign of Dot(axis, Cross(from, to)): positive for a clockwise turn seen from the
    /// tip of `axis` looking down it (a positive rotation about `axis`); 0 counts as positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept;
    /// `v` projected onto the line along `onNormal`; zero when `onNormal` is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) noexcept;
    /// `v` with its component along `planeNormal` removed; `v` itself when the normal is zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept;
    /// `inDirection` mirrored off the plane whose normal is `inNormal` (a unit vector).
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) noexcept {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    /// The vector shortened to `maxLength` when it is longer.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) noexcept;
    static Vector3 Min(Vector3 a, Vector3 b) noexcept;
    static Vector3 Max(Vector3 a, Vector3 b) noexcept;

    constexpr Vector3& operator+=(Vector3 other) noexcept {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 other) noexcept {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) noexcept {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) noexcept {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    friend constexpr bool operator==(const Vector3&, const Vector3&) noexcept = default;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 a, Vector3 b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 v) noexcept {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float d) noexcept {
    return {v.x * d, v.y * d, v.z * d};
}
constexpr Vector3 operator*(float d, Vector3 v) noexcept {
    return {v.x * d, v.y * d, v.z * d};
}
constexpr Vector3 operator/(Vector3 v, float d) noexcept {
    return {v.x / d, v.y / d, v.z / d};
}

}  // namespace Engine
