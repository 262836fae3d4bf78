/*
 * Blends values by an eased fraction, samples evenly spaced keys and reshapes a normalized time.
 * The Sample overloads share Locate, which finds the neighbouring keys, and differ in how they
 * blend them. Swing and PingPongRepeat first wrap the time with Repeat and then fold the result.
 */
#include "easing/interpolations.h"

#include "base/assert.h"
#include "engine/math/mathf.h"

#include <cstddef>

namespace Zelto::Tween {
namespace {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

/// x - floor(x), kept within [0, 1].
float Fraction(float x) noexcept {
    return Mathf::Clamp(x - Mathf::Floor(x), 0.0f, 1.0f);
}

/// Where nTime falls among `count` evenly spaced keys: the two neighbouring keys and the blend
/// between them (x - i0, not yet clamped).
struct KeyPosition {
    // Equal to i1 when nTime falls exactly on a key; blend is then 0.
    std::size_t i0;
    std::size_t i1;
    float blend;
};

KeyPosition Locate(std::size_t count, float nTime) {
    ZELTO_ASSERT(count > 0, "sampling needs at least one key");
    // Five keys span four intervals: nTime 0.6 gives x = 2.4, so keys 2 and 3 with a blend of 0.4.
    const float x = static_cast<float>(count - 1) * nTime;
    const int i0 = Mathf::FloorToInt(x);
    const int i1 = Mathf::CeilToInt(x);
    // i0 is tested first: once it is known not to be negative, neither is i1, so the cast cannot
    // wrap.
    ZELTO_ASSERT(i0 >= 0 && static_cast<std::size_t>(i1) < count,
                 "sampling outside the keys: nTime is not in [0, 1]");
    return {static_cast<std::size_t>(i0), static_cast<std::size_t>(i1), x - static_cast<float>(i0)};
}

Vector3 Blend(Vector3 a, Vector3 b, float blend) noexcept {
    return a + (b - a) * Mathf::Clamp01(blend);
}

}  // namespace

float Interpolations::Interpolate(float start, float end, float nTime, const Easing::EasingFunction& f) {
    // The curve's result is not clamped, so an overshooting curve passes the end: from 10 to 20, a
    // result of 1.1 gives 21. An empty `f` throws std::bad_function_call.
    return start + (end - start) * f(nTime);
}

Vector2 Interpolations::Interpolate(Vector2 start, Vector2 end, float nTime,
                                    const Easing::EasingFunction& f) {
    return start + (end - start) * f(nTime);
}

Vector3 Interpolations::Interpolate(Vector3 start, Vector3 end, float nTime,
                                    const Easing::EasingFunction& f) {
    return start + (end - start) * f(nTime);
}

Vector3 Interpolations::Sample(std::span<const Vector3> values, float nTime) {
    const KeyPosition at = Locate(values.size(), nTime);
    return Blend(values[at.i0], values[at.i1], at.blend);
}

Vector3 Interpolations::Sample(std::span<const Vector2> values, float nTime) {
    const KeyPosition at = Locate(values.size(), nTime);
    return Blend(Vector3(values[at.i0]), Vector3(values[at.i1]), at.blend);
}

Quaternion Interpolations::Sample(std::span<const Quaternion> values, float nTime) {
    const KeyPosition at = Locate(values.size(), nTime);
    return Quaternion::Slerp(values[at.i0], values[at.i1], at.blend);
}

float Interpolations::NormalizedIdx(int i, int length) noexcept {
    // Both operands are converted before dividing, since an integer division would drop the
    // fraction: key 2 of 5 lies at 0.5.
    return static_cast<float>(i) / static_cast<float>(length - 1);
}

float Interpolations::PingPong(float normalizedTime) noexcept {
    return normalizedTime < 0.5f ? 2.0f * normalizedTime : 2.0f * (1.0f - normalizedTime);
}

float Interpolations::Repeat(float normalizedTime, int nRepeat) noexcept {
    // The end of the last pass wraps to the start: three repeats at time 1 give 0, not 1.
    return Fraction(static_cast<float>(nRepeat) * normalizedTime);
}

float Interpolations::PingPongRepeat(float normalizedTime, int nRepeat) noexcept {
    // Wrapping comes before folding: two repeats at 0.75 give 1.5, wrapped to 0.5, the peak of the
    // second pass.
    return PingPong(Repeat(normalizedTime, nRepeat));
}

float Interpolations::Swing(float normalizedTime, int nSwingNumber) noexcept {
    const float r = Repeat(normalizedTime, nSwingNumber);
    // The pieces join without a jump: r = 0.25 gives 0 and r = 0.75 gives 1 from either side, and
    // the wrap from 1 to 0 stays at 0.5.
    if (r <= 0.25f) {
        return 0.5f - 2.0f * r;
    }
    if (r >= 0.75f) {
        return 1.0f - 2.0f * (r - 0.75f);
    }
    return 2.0f * (r - 0.25f);
}

}  // namespace Zelto::Tween
