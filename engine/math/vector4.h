#pragma once

#include "engine/math/vector3.h"

namespace Engine {

/// A 4D vector of floats: matrix columns and rows, homogeneous points. `Vector4{}` is zero; `==` is exact.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() noexcept = default;
    constexpr Vector4(float x, float y, float z, float w) noexcept : x(x), y(y), z(z), w(w) {}
    /// A 3D vector with the given w: 1 for a point, 0 (the default) for a direction.
    explicit constexpr Vector4(Vector3 v, float w = 0.0f) noexcept : x(v.x), y(v.y), z(v.z), w(w) {}

    static const Vector4 zero;
    static const Vector4 one;

    /// 0 is x, 1 is y, 2 is z, 3 is w; other indices are a programming error.
    float& operator[](int index);
    float operator[](int index) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y + z * z + w * w; }
    /// The unit vector in the same direction; the zero vector when the length is 0.00001 or less.
    [[nodiscard]] Vector4 Normalized() const noexcept;
    /// Normalizes in place, with the same rule as Normalized().
    void Normalize() noexcept;

    static constexpr float Dot(Vector4 a, Vector4 b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(Vector4 a, Vector4 b) noexcept;
    /// t clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) noexcept;
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Moves `current` in a straight line towards `target` by at most `maxDistanceDelta`, stopping on it.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) noexcept;
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    /// `v` projected onto the line along `onNormal`; zero when `onNormal` is zero.
    static Vector4 Project(Vector4 v, Vector4 onNormal) noexcept;
    static Vector4 Min(Vector4 a, Vector4 b) noexcept;
    static Vector4 Max(Vector4 a, Vector4 b) noexcept;

    friend constexpr bool operator==(const Vector4&, const Vector4&) noexcept = default;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 v) noexcept {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float d) noexcept {
    return {v.x * d, v.y * d, v.z * d, v.w * d};
}
constexpr Vector4 operator*(float d, Vector4 v) noexcept {
    return {v.x * d, v.y * d, v.z * d, v.w * d};
}
constexpr Vector4 operator/(Vector4 v, float d) noexcept {
    return {v.x / d, v.y / d, v.z / d, v.w / d};
}

}  // namespace Engine
