#pragma once

namespace Engine {

struct Vector3;

/// A 2D vector of floats (screen and UI space: x right, y up). `Vector2{}` is zero; `==` is exact.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() noexcept = default;
    constexpr Vector2(float x, float y) noexcept : x(x), y(y) {}
    /// The x and y of a 3D vector; z is dropped.
    explicit Vector2(const Vector3& v) noexcept;

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    /// 0 is x, 1 is y; other indices are a programming error.
    float& operator[](int index);
    float operator[](int index) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y; }
    /// The unit vector in the same direction; the zero vector when the length is 0.00001 or less.
    [[nodiscard]] Vector2 Normalized() const noexcept;
    /// Normalizes in place, with the same rule as Normalized().
    void Normalize() noexcept;

    static constexpr float Dot(Vector2 a, Vector2 b) noexcept { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) noexcept;
    /// t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) noexcept;
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves `current` in a straight line towards `target` by at most `maxDistanceDelta`, stopping on it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept;
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }
    /// The unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) noexcept;
    /// Angle() signed positive for a counter-clockwise turn from `from` to `to` (x towards y).
    static float SignedAngle(Vector2 from, Vector2 to) noexcept;
    /// `inDirection` mirrored off the line whose normal is `inNormal` (a unit vector).
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) noexcept {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    /// The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) noexcept { return {-v.y, v.x}; }
    /// The vector shortened to `maxLength` when it is longer.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) noexcept;
    static Vector2 Min(Vector2 a, Vector2 b) noexcept;
    static Vector2 Max(Vector2 a, Vector2 b) noexcept;

    constexpr Vector2& operator+=(Vector2 other) noexcept {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other) noexcept {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) noexcept {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) noexcept {
        x /= d;
        y /= d;
        return *this;
    }

    friend constexpr bool operator==(const Vector2&, const Vector2&) noexcept = default;
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) noexcept {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float d) noexcept {
    return {v.x * d, v.y * d};
}
constexpr Vector2 operator*(float d, Vector2 v) noexcept {
    return {v.x * d, v.y * d};
}
constexpr Vector2 operator/(Vector2 v, float d) noexcept {
    return {v.x / d, v.y / d};
}
/// Component-wise, as in screen-space scaling.
constexpr Vector2 operator*(Vector2 a, Vector2 b) noexcept {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, Vector2 b) noexcept {
    return {a.x / b.x, a.y / b.y};
}

}  // namespace Engine
