/*
 * Evaluates the easing curves as stateless float functions and hands one out by number as a
 * std::function. The polynomial curves come from templates over the exponent, all built on Power.
 * The ease-out and two-sided forms reflect time and value, and the bounce curves reuse BounceOut
 * in the same way. The elastic curves share one sine and differ in the exponential envelope around
 * it.
 */
#include "easing/easing.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace Zelto::Tween {
namespace {

// The square of 2.75, so the first arc of BounceOut reaches 1 exactly where it ends, at k = 1 /
// 2.75.
constexpr float BounceFactor = 7.5625f;
constexpr float TwoPi = 6.2831855f;
constexpr float Pi = 3.1415927f;
constexpr float ElasticPeriod = 0.4f;
// A quarter of the period, so the sine starts at -1 for a shifted time of 0. That is what makes
// ElasticOut leave from 1 - 1 = 0.
constexpr float ElasticPhase = 0.1f;

/// t multiplied by itself N times, left to right: std::pow would compute in double.
template <int N>
constexpr float Power(float t) noexcept {
    float result = t;
    // The result already holds one factor, so N - 1 multiplications remain: N = 3 gives (t * t) *
    // t.
    for (int i = 1; i < N; ++i) {
        result *= t;
    }
    return result;
}

template <int N>
float SmoothStop(float t) noexcept {
    // Power run backwards from the end: N = 2 at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - Power<N>(1.0f - t);
}

template <int N>
float SmoothStartStop(float t) noexcept {
    // u is t + t, so that t = 0.5 takes the second branch and gives exactly 0.5.
    const float u = t + t;
    if (u < 1.0f) {
        return 0.5f * Power<N>(u);
    }
    // a is the time left, running from 1 at the middle to 0 at the end. For N = 2 and t = 0.75, u
    // is 1.5 and a is 0.5, which gives 0.5 + 0.75 * 0.5 = 0.875.
    const float a = 1.0f - (u - 1.0f);
    return 0.5f + (1.0f - Power<N>(a)) * 0.5f;
}

/// The sine of the elastic curves, its angle computed in the order subtract, times 2 pi, over the period.
float ElasticSine(float shifted) noexcept {
    return std::sin((shifted - ElasticPhase) * TwoPi / ElasticPeriod);
}

using Curve = float (*)(float) noexcept;

/// Indexed by EaseEnum.
constexpr std::array<Curve, 23> Curves = {
    &Easing::Linear,
    &Easing::SmoothStart2,
    &Easing::SmoothStart3,
    &Easing::SmoothStart4,
    &Easing::SmoothStart5,
    &Easing::SmoothStart6,
    &Easing::SmoothStop2,
    &Easing::SmoothStop3,
    &Easing::SmoothStop4,
    &Easing::SmoothStop5,
    &Easing::SmoothStop6,
    &Easing::SmoothStart2Stop2,
    &Easing::SmoothStart3Stop3,
    &Easing::SmoothStart4Stop4,
    &Easing::SmoothStart5Stop5,
    &Easing::SmoothStart6Stop6,
    &Easing::BounceIn,
    &Easing::BounceOut,
    &Easing::BounceInOut,
    &Easing::ElasticIn,
    &Easing::ElasticOut,
    &Easing::ElasticInOut,
    &Easing::Sin,
};

}  // namespace

Easing::EasingFunction Easing::GetEasingFunction(EaseEnum easingFunction) {
    const auto index = static_cast<std::int32_t>(easingFunction);
    // A curve added to the enum also needs its entry at the same position in Curves. A number past
    // the table yields an empty function, and calling that throws std::bad_function_call.
    if (index < 0 || static_cast<std::size_t>(index) >= Curves.size()) {
        return {};
    }
    return {Curves[static_cast<std::size_t>(index)]};
}

float Easing::Linear(float normalizedTime) noexcept {
    return normalizedTime;
}

float Easing::SmoothStart2(float normalizedTime) noexcept {
    return Power<2>(normalizedTime);
}
float Easing::SmoothStart3(float normalizedTime) noexcept {
    return Power<3>(normalizedTime);
}
float Easing::SmoothStart4(float normalizedTime) noexcept {
    return Power<4>(normalizedTime);
}
float Easing::SmoothStart5(float normalizedTime) noexcept {
    return Power<5>(normalizedTime);
}
float Easing::SmoothStart6(float normalizedTime) noexcept {
    return Power<6>(normalizedTime);
}

float Easing::SmoothStop2(float normalizedTime) noexcept {
    return SmoothStop<2>(normalizedTime);
}
float Easing::SmoothStop3(float normalizedTime) noexcept {
    return SmoothStop<3>(normalizedTime);
}
float Easing::SmoothStop4(float normalizedTime) noexcept {
    return SmoothStop<4>(normalizedTime);
}
float Easing::SmoothStop5(float normalizedTime) noexcept {
    return SmoothStop<5>(normalizedTime);
}
float Easing::SmoothStop6(float normalizedTime) noexcept {
    return SmoothStop<6>(normalizedTime);
}

float Easing::SmoothStart2Stop2(float normalizedTime) noexcept {
    return SmoothStartStop<2>(normalizedTime);
}
float Easing::SmoothStart3Stop3(float normalizedTime) noexcept {
    return SmoothStartStop<3>(normalizedTime);
}
float Easing::SmoothStart4Stop4(float normalizedTime) noexcept {
    return SmoothStartStop<4>(normalizedTime);
}
float Easing::SmoothStart5Stop5(float normalizedTime) noexcept {
    return SmoothStartStop<5>(normalizedTime);
}
float Easing::SmoothStart6Stop6(float normalizedTime) noexcept {
    return SmoothStartStop<6>(normalizedTime);
}

float Easing::BounceIn(float k) noexcept {
    // BounceOut turned about the point (0.5, 0.5), so the small bounces come first.
    return 1.0f - BounceOut(1.0f - k);
}

// The limits are tested in ascending order, so each branch needs only its upper one. Each later
// arc is centred on its lowest point: the second dips to 0.75 at 1.5 / 2.75, and half a step of
// 0.5 / 2.75 to either side adds 0.25, bringing it back to 1.
float Easing::BounceOut(float k) noexcept {
    if (k < 1.0f / 2.75f) {
        return BounceFactor * k * k;
    }
    if (k < 2.0f / 2.75f) {
        const float x = k - 1.5f / 2.75f;
        return BounceFactor * x * x + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        const float x = k - 2.25f / 2.75f;
        return BounceFactor * x * x + 0.9375f;
    }
    const float x = k - 2.625f / 2.75f;
    return BounceFactor * x * x + 0.984375f;
}

float Easing::BounceInOut(float k) noexcept {
    if (k < 0.5f) {
        // BounceIn over doubled time at half height, written out. Both branches meet at 0.5, as
        // BounceOut(0) is 0 and BounceOut(1) is 1.
        return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * k));
    }
    return 0.5f + 0.5f * BounceOut(2.0f * k - 1.0f);
}

float Easing::ElasticIn(float k) noexcept {
    // The formula alone would give about -2^-10 here, so the exact start needs its own case.
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    return -std::exp2(10.0f * (k - 1.0f)) * ElasticSine(k - 1.0f);
}

float Easing::ElasticOut(float k) noexcept {
    if (k == 0.0f) {
        return 0.0f;
    }
    // Without this case the curve would end at about 1 + 2^-10.
    if (k == 1.0f) {
        return 1.0f;
    }
    return 1.0f + std::exp2(-10.0f * k) * ElasticSine(k);
}

float Easing::ElasticInOut(float k) noexcept {
    const float doubled = 2.0f * k;
    // a runs from -1 to 1 and is 0 at the middle, where the sine is -1 and both branches give 0.5.
    const float a = doubled - 1.0f;
    if (doubled < 1.0f) {
        return -0.5f * std::exp2(10.0f * a) * ElasticSine(a);
    }
    return 1.0f + 0.5f * std::exp2(-10.0f * a) * ElasticSine(a);
}

float Easing::Sin(float t) noexcept {
    // The rising quarter of a sine wave; past t = 1 the result falls again.
    return std::sin(t * Pi * 0.5f);
}

}  // namespace Zelto::Tween
