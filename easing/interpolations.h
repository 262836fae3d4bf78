#pragma once

#include "easing/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <span>

namespace Zelto::Tween {

/// Blending values along a curve, sampling key values by normalized time, and shaping a normalized
/// time into ping-pong, swing and repeated forms. Single precision throughout; nothing allocates.
class Interpolations {
  public:
    Interpolations() = delete;

    /// start + (end - start) * f(nTime), f evaluated once; `f` must hold a curve.
    static float Interpolate(float start, float end, float nTime, const Easing::EasingFunction& f);
    static Engine::Vector2 Interpolate(Engine::Vector2 start, Engine::Vector2 end, float nTime,
                                       const Easing::EasingFunction& f);
    static Engine::Vector3 Interpolate(Engine::Vector3 start, Engine::Vector3 end, float nTime,
                                       const Easing::EasingFunction& f);

    /// The keys spaced evenly over 0 to 1, blended linearly between neighbours: nTime 0 gives the
    /// first, 1 the last. `values` must not be empty and nTime must lie in [0, 1].
    static Engine::Vector3 Sample(std::span<const Engine::Vector3> values, float nTime);
    /// As above, with z = 0.
    static Engine::Vector3 Sample(std::span<const Engine::Vector2> values, float nTime);
    /// As above, by spherical interpolation between neighbouring rotations.
    static Engine::Quaternion Sample(std::span<const Engine::Quaternion> values, float nTime);

    /// i / (length - 1): the normalized time of key i of `length` keys (length 1 divides by zero).
    static float NormalizedIdx(int i, int length) noexcept;
    /// 0 -> 1 -> 0 over one pass.
    static float PingPong(float normalizedTime) noexcept;
    /// nRepeat saw-tooth passes from 0 to 1.
    static float Repeat(float normalizedTime, int nRepeat) noexcept;
    /// nRepeat ping-pong passes.
    static float PingPongRepeat(float normalizedTime, int nRepeat) noexcept;
    /// A triangle wave from 0.5 down to 0 at a quarter period, up to 1 at three quarters and back to
    /// 0.5, nSwingNumber times.
    static float Swing(float normalizedTime, int nSwingNumber) noexcept;
};

}  // namespace Zelto::Tween
