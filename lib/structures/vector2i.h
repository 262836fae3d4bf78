#pragma once

#include "engine/math/vector2.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ZeltoLib::DataStructures {

/// An integer 2D vector (grid cells, swipe directions). Integer arithmetic wraps around on 32-bit
/// overflow; scaling by a float truncates toward zero (a result outside the 32-bit range, or NaN, has
/// no meaningful value: it saturates, NaN giving 0).
struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2i() noexcept = default;
    constexpr Vector2i(std::int32_t x, std::int32_t y) noexcept : x(x), y(y) {}

    static const Vector2i Left;
    static const Vector2i Right;
    static const Vector2i Up;
    static const Vector2i Down;
    static const Vector2i Zero;

    /// sqrt(x * x + y * y), the sum taken in wrapping 32-bit integers, then converted to float.
    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] constexpr Engine::Vector2 ToVector2() const noexcept {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    [[nodiscard]] constexpr bool Equals(Vector2i other) const noexcept {
        return x == other.x && y == other.y;
    }
    /// (x * 397) ^ y, wrapping.
    [[nodiscard]] std::int32_t GetHashCode() const noexcept;
    /// "(x,y)", decimal, no spaces.
    [[nodiscard]] std::string ToString() const;

    /// Per component: v1 + (v2 - v1) * clamp(t, 0, 1) in float, truncated toward zero.
    static Vector2i Lerp(Vector2i v1, Vector2i v2, float t) noexcept;

    friend constexpr bool operator==(Vector2i index1, Vector2i index2) noexcept {
        return index1.Equals(index2);
    }
};

inline constexpr Vector2i Vector2i::Left{-1, 0};
inline constexpr Vector2i Vector2i::Right{1, 0};
inline constexpr Vector2i Vector2i::Up{0, 1};
inline constexpr Vector2i Vector2i::Down{0, -1};
inline constexpr Vector2i Vector2i::Zero{0, 0};

namespace detail {

/// Wrapping 32-bit arithmetic: done on unsigned values, where overflow is defined.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSubtract(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMultiply(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

/// Truncates `value` toward zero, saturating outside the 32-bit range (NaN gives 0).
std::int32_t TruncateToInt32(float value) noexcept;

}  // namespace detail

constexpr Vector2i operator+(Vector2i index1, Vector2i index2) noexcept {
    return {detail::WrapAdd(index1.x, index2.x), detail::WrapAdd(index1.y, index2.y)};
}
constexpr Vector2i operator-(Vector2i index1, Vector2i index2) noexcept {
    return {detail::WrapSubtract(index1.x, index2.x), detail::WrapSubtract(index1.y, index2.y)};
}
constexpr Vector2i operator*(Vector2i vector2I, std::int32_t scale) noexcept {
    return {detail::WrapMultiply(vector2I.x, scale), detail::WrapMultiply(vector2I.y, scale)};
}
constexpr Vector2i operator*(std::int32_t scale, Vector2i vector2I) noexcept {
    return vector2I * scale;
}
/// Each component times `scale` in float, truncated toward zero; (5, -5) * 0.5 is (2, -2). Any
/// floating-point scale, so that a double literal is not ambiguous with the integer form.
template <std::floating_point Scale>
Vector2i operator*(Vector2i vector2I, Scale scale) noexcept {
    const auto factor = static_cast<float>(scale);
    return {detail::TruncateToInt32(static_cast<float>(vector2I.x) * factor),
            detail::TruncateToInt32(static_cast<float>(vector2I.y) * factor)};
}
/// Each component over `scale` in float, truncated toward zero; (7, -7) / 2 is (3, -3).
template <class Scale>
requires std::floating_point<Scale> || std::integral<Scale> Vector2i operator/(Vector2i vector2I,
                                                                               Scale scale) noexcept {
    const auto divisor = static_cast<float>(scale);
    return {detail::TruncateToInt32(static_cast<float>(vector2I.x) / divisor),
            detail::TruncateToInt32(static_cast<float>(vector2I.y) / divisor)};
}

}  // namespace ZeltoLib::DataStructures

template <>
struct std::hash<ZeltoLib::DataStructures::Vector2i> {
    std::size_t operator()(ZeltoLib::DataStructures::Vector2i v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
