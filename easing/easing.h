#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>

namespace Zelto::Tween {

/// The easing curves: pure functions from a normalized time (0 = start, 1 = end) to an eased
/// progress. Nothing clamps the input; every curve evaluates its formula for any value. All arithmetic
/// is single precision.
class Easing {
  public:
    Easing() = delete;

    /// A curve handed around by value; empty means no curve. Any float(float) callable may be wrapped.
    using EasingFunction = std::function<float(float normalizedTime)>;

    /// The curves by number. The numbers are stored in edited scene data, so they never change; scene
    /// files may also name them.
    enum class EaseEnum : std::int32_t {
        Linear = 0,
        SmoothStart2 = 1,
        SmoothStart3 = 2,
        SmoothStart4 = 3,
        SmoothStart5 = 4,
        SmoothStart6 = 5,
        SmoothStop2 = 6,
        SmoothStop3 = 7,
        SmoothStop4 = 8,
        SmoothStop5 = 9,
        SmoothStop6 = 10,
        SmoothStart2Stop2 = 11,
        SmoothStart3Stop3 = 12,
        SmoothStart4Stop4 = 13,
        SmoothStart5Stop5 = 14,
        SmoothStart6Stop6 = 15,
        BounceIn = 16,
        BounceOut = 17,
        BounceInOut = 18,
        ElasticIn = 19,
        ElasticOut = 20,
        ElasticInOut = 21,
        Sin = 22,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EaseEnum, Linear, SmoothStart2, SmoothStart3, SmoothStart4, SmoothStart5,
                               SmoothStart6, SmoothStop2, SmoothStop3, SmoothStop4, SmoothStop5, SmoothStop6,
                               SmoothStart2Stop2, SmoothStart3Stop3, SmoothStart4Stop4, SmoothStart5Stop5,
                               SmoothStart6Stop6, BounceIn, BounceOut, BounceInOut, ElasticIn, ElasticOut,
                               ElasticInOut, Sin)

    /// A new function wrapping the curve of `easingFunction`; empty for a number outside 0 to 22. It
    /// allocates: callers take it once, when they are set up, not per frame.
    [[nodiscard]] static EasingFunction GetEasingFunction(EaseEnum easingFunction);

    static float Linear(float normalizedTime) noexcept;
    /// t to the power 2 to 6.
    static float SmoothStart2(float normalizedTime) noexcept;
    static float SmoothStart3(float normalizedTime) noexcept;
    static float SmoothStart4(float normalizedTime) noexcept;
    static float SmoothStart5(float normalizedTime) noexcept;
    static float SmoothStart6(float normalizedTime) noexcept;
    /// 1 - (1 - t) to the power 2 to 6.
    static float SmoothStop2(float normalizedTime) noexcept;
    static float SmoothStop3(float normalizedTime) noexcept;
    static float SmoothStop4(float normalizedTime) noexcept;
    static float SmoothStop5(float normalizedTime) noexcept;
    static float SmoothStop6(float normalizedTime) noexcept;
    /// SmoothStart over the first half, SmoothStop over the second; exactly 0.5 at t = 0.5.
    static float SmoothStart2Stop2(float normalizedTime) noexcept;
    static float SmoothStart3Stop3(float normalizedTime) noexcept;
    static float SmoothStart4Stop4(float normalizedTime) noexcept;
    static float SmoothStart5Stop5(float normalizedTime) noexcept;
    static float SmoothStart6Stop6(float normalizedTime) noexcept;
    static float BounceIn(float k) noexcept;
    /// Four parabolic arcs of factor 7.5625 meeting at 1/2.75, 2/2.75 and 2.5/2.75; 1 at k = 1.
    static float BounceOut(float k) noexcept;
    static float BounceInOut(float k) noexcept;
    /// Amplitude 1, period 0.4, phase 0.1; exactly 0 at 0 and 1 at 1.
    static float ElasticIn(float k) noexcept;
    static float ElasticOut(float k) noexcept;
    /// No special cases at the ends: -2^-11 at 0 and 1 + 2^-11 at 1.
    static float ElasticInOut(float k) noexcept;
    /// sin(t * pi / 2).
    static float Sin(float t) noexcept;
};

}  // namespace Zelto::Tween
