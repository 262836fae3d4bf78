/*
 * Holds the scalar helpers that are not defined in the header. The angle functions rest on
 * DeltaAngle, which wraps through Repeat; the conversions to int round as floats first and then
 * pass through SaturatingToInt. Most of the rest forwards to the standard library.
 */
#include "engine/math/mathf.h"

#include <climits>
#include <cmath>

namespace Engine {
namespace {

// Every float in [-2^31, 2^31) truncates to a representable int; outside it (and for NaN) a plain
// cast is undefined behaviour, so those values saturate.
constexpr float TwoPow31 = 2147483648.0f;

int SaturatingToInt(float integral) noexcept {
    // NaN fails every comparison below and would reach the cast, so it is caught first.
    if (std::isnan(integral)) {
        return 0;
    }
    // 2^31 itself is already one above INT_MAX, hence >=; -2^31 is exactly INT_MIN, so the lower
    // test is strict.
    if (integral >= TwoPow31) {
        return INT_MAX;
    }
    if (integral < -TwoPow31) {
        return INT_MIN;
    }
    return static_cast<int>(integral);
}

}  // namespace

float Mathf::InverseLerp(float a, float b, float value) noexcept {
    // Avoids 0 / 0. A reversed range works as well: InverseLerp(10, 0, 2.5) is 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) noexcept {
    // Returning the target itself prevents overshoot. A negative maxDelta never passes this test,
    // which is why it moves away.
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) noexcept {
    // The clamp catches t just below a multiple of length, where t - floor(t / length) * length can
    // round up to length itself.
    const float wrapped = t - std::floor(t / length) * length;
    return wrapped >= length ? 0.0f : Clamp(wrapped, 0.0f, length);
}

float Mathf::PingPong(float t, float length) noexcept {
    // One period is there and back: PingPong(5, 3) wraps to 5 within 6, then gives 3 - 2 = 1.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

float Mathf::DeltaAngle(float current, float target) noexcept {
    // From 10 to 350 this is 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) noexcept {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at the target's nearest equivalent, so 350 towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) noexcept {
    // The result is not wrapped: LerpAngle(350, 10, 1) is 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::SmoothStep(float from, float to, float t) noexcept {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) noexcept {
    // Near zero the relative tolerance vanishes; the Epsilon term keeps two zeros equal under the
    // strict comparison.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Floor(float f) noexcept {
    return std::floor(f);
}
float Mathf::Ceil(float f) noexcept {
    return std::ceil(f);
}

float Mathf::Round(float f) noexcept {
    // Written out rather than std::nearbyint, which follows the current rounding mode.
    const float below = std::floor(f);
    const float fraction = f - below;  // exact for floats
    if (fraction < 0.5f) {
        return below;
    }
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    // Exactly half: for -2.5, `below` is -3, which is odd, so the result is -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::FloorToInt(float f) noexcept {
    return SaturatingToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) noexcept {
    return SaturatingToInt(std::ceil(f));
}
int Mathf::RoundToInt(float f) noexcept {
    return SaturatingToInt(Round(f));
}
int Mathf::TruncateToInt(float f) noexcept {
    return SaturatingToInt(std::trunc(f));
}

float Mathf::Sqrt(float f) noexcept {
    return std::sqrt(f);
}
float Mathf::Pow(float f, float p) noexcept {
    return std::pow(f, p);
}
float Mathf::Exp(float power) noexcept {
    return std::exp(power);
}
float Mathf::Log(float f) noexcept {
    return std::log(f);
}
float Mathf::Log(float f, float base) noexcept {
    // A quotient of two rounded logarithms, so even exact powers may come out slightly off.
    return std::log(f) / std::log(base);
}
float Mathf::Log10(float f) noexcept {
    return std::log10(f);
}
float Mathf::Sin(float radians) noexcept {
    return std::sin(radians);
}
float Mathf::Cos(float radians) noexcept {
    return std::cos(radians);
}
float Mathf::Tan(float radians) noexcept {
    return std::tan(radians);
}
float Mathf::Asin(float f) noexcept {
    return std::asin(f);
}
float Mathf::Acos(float f) noexcept {
    return std::acos(f);
}
float Mathf::Atan(float f) noexcept {
    return std::atan(f);
}
float Mathf::Atan2(float y, float x) noexcept {
    return std::atan2(y, x);
}

}  // namespace Engine
