#pragma once

#include <limits>

namespace Engine {

/// Single-precision scalar helpers with the engine's semantics. Clamps test the lower bound first, then
/// the upper: NaN passes through, and with min > max values below min give min, all others max.
/// Float-to-int conversions saturate: NaN gives 0, values at or above 2^31 give INT_MAX, values below
/// -2^31 give INT_MIN.
class Mathf {
  public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    /// The engine's literal, one float step above 360 / (2 * PI) computed in float.
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive float (the smallest denormal, about 1.4e-45), not FLT_EPSILON.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) noexcept {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) noexcept {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) noexcept { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) noexcept { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value) noexcept;
    /// Steps from `current` towards `target` by at most `maxDelta` (a negative delta moves away).
    static float MoveTowards(float current, float target, float maxDelta) noexcept;

    /// t wrapped into [0, length), also for negative t: Repeat(-0.25, 1) is 0.75.
    static float Repeat(float t, float length) noexcept;
    /// t bounced between 0 and length: 0 at t = 0, length at t = length, 0 again at 2 * length.
    static float PingPong(float t, float length) noexcept;
    /// The shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) noexcept;
    /// MoveTowards for angles in degrees, going the short way round (the result may leave [0, 360)).
    static float MoveTowardsAngle(float current, float target, float maxDelta) noexcept;
    /// Lerp for angles in degrees, going the short way round; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t) noexcept;
    /// Hermite blend from `from` to `to` (3t² - 2t³), t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t) noexcept;
    /// True when a and b differ by less than a millionth of the larger magnitude (or a few Epsilon).
    static bool Approximately(float a, float b) noexcept;

    /// 1 for zero and positive values (also -0), -1 for negative values and NaN.
    static constexpr float Sign(float f) noexcept { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Floor(float f) noexcept;
    static float Ceil(float f) noexcept;
    /// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f) noexcept;
    static int FloorToInt(float f) noexcept;
    static int CeilToInt(float f) noexcept;
    /// Half to even, like Round.
    static int RoundToInt(float f) noexcept;
    /// Toward zero, for the places that truncate (3.7 -> 3, -3.7 -> -3).
    static int TruncateToInt(float f) noexcept;

    static constexpr float Abs(float f) noexcept { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    /// INT_MIN stays INT_MIN (two's complement wrap), rather than overflowing.
    static constexpr int Abs(int value) noexcept {
        return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
    }
    static constexpr float Min(float a, float b) noexcept { return a < b ? a : b; }
    static constexpr float Max(float a, float b) noexcept { return a > b ? a : b; }
    static constexpr int Min(int a, int b) noexcept { return a < b ? a : b; }
    static constexpr int Max(int a, int b) noexcept { return a > b ? a : b; }

    static float Sqrt(float f) noexcept;
    static float Pow(float f, float p) noexcept;
    static float Exp(float power) noexcept;
    /// Natural logarithm.
    static float Log(float f) noexcept;
    static float Log(float f, float base) noexcept;
    static float Log10(float f) noexcept;
    /// The trigonometric functions work in radians.
    static float Sin(float radians) noexcept;
    static float Cos(float radians) noexcept;
    static float Tan(float radians) noexcept;
    static float Asin(float f) noexcept;
    static float Acos(float f) noexcept;
    static float Atan(float f) noexcept;
    static float Atan2(float y, float x) noexcept;
};

}  // namespace Engine
