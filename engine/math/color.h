/*
 * Defines a colour value of four floats with named constants, blending and arithmetic. The
 * operators treat alpha like the other components and clamp nothing, so results can leave the
 * nominal range.
 */
#pragma once

namespace Engine {

/// A linear RGBA colour, components nominally in [0, 1] (not clamped). `Color{}` is all zeros, i.e.
/// `Color::clear`; `==` is exact.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Alpha is 0 here but 1 in the three-component form, so Color{} and Color(0, 0, 0) are not
    // equal.
    constexpr Color() noexcept = default;
    /// Opaque unless an alpha is given.
    constexpr Color(float r, float g, float b, float a = 1.0f) noexcept : r(r), g(g), b(b), a(a) {}

    // Only declared here, because the class is still incomplete and cannot yet hold constexpr
    // values of its own type; the definitions follow the class.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    /// The engine's yellow is slightly orange: (1, 235/255, 4/255).
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    /// Every component blended, t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t) noexcept;
    // A factor outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 2 gives 1.0.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) noexcept {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    friend constexpr bool operator==(const Color&, const Color&) noexcept = default;
};

// `inline` lets every source file that includes this header share one definition.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

/// Component-wise, alpha included.
constexpr Color operator+(Color x, Color y) noexcept {
    // Two opaque colours add up to an alpha of 2.
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) noexcept {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) noexcept {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float d) noexcept {
    // Alpha is scaled too: opaque red times 0.5 is (0.5, 0, 0, 0.5).
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator*(float d, Color c) noexcept {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator/(Color c, float d) noexcept {
    return {c.r / d, c.g / d, c.b / d, c.a / d};
}

}  // namespace Engine
