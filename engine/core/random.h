#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <array>
#include <cstdint>

namespace Engine {

/// The one process-wide random generator of the game: xoshiro128** seeded through splitmix64, with
/// mappings of our own, so a seed gives the same sequence on every platform and compiler. The process
/// starts as if `InitState(DefaultSeed)` had been called. Main thread only.
class Random {
  public:
    static constexpr int DefaultSeed = 0;

    /// A sequence of its own with the same generator and mappings, for a user whose draws must
    /// neither disturb the game's nor follow its reseeds (a player bot): the same seed gives the same
    /// draws as `InitState(seed)` followed by the static draws.
    class Stream {
      public:
        explicit Stream(std::uint32_t seed);

        [[nodiscard]] int Range(int min, int maxExclusive);
        [[nodiscard]] float Range(float a, float b);
        [[nodiscard]] float Value();
        [[nodiscard]] Vector3 OnUnitSphere();
        [[nodiscard]] Vector3 InsideUnitSphere();
        [[nodiscard]] Vector2 InsideUnitCircle();
        [[nodiscard]] Quaternion RotationUniform();
        [[nodiscard]] std::uint32_t NextBits() noexcept;

      private:
        std::array<std::uint32_t, 4> state_;
    };

    /// Restarts the sequence; the same seed always gives the same draws.
    static void InitState(int seed);

    /// A uniform integer in [min, maxExclusive), without modulo bias; `min` when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    /// A uniform float between `a` and `b`, both ends included; `a` may be above `b`.
    static float Range(float a, float b);
    /// A uniform float in [0, 1], both ends included (2^24 evenly spaced values).
    static float Value();

    /// A uniform point on the sphere of radius 1.
    static Vector3 OnUnitSphere();
    /// A uniform point in the ball of radius 1 (surface included).
    static Vector3 InsideUnitSphere();
    /// A uniform point in the disc of radius 1 (edge included).
    static Vector2 InsideUnitCircle();
    /// A uniform random rotation (a unit quaternion).
    static Quaternion RotationUniform();

    /// The next raw 32 bits of the generator; every other draw is built from these.
    static std::uint32_t NextBits();

    /// Reseeds with DefaultSeed.
    static void ResetForTests();
};

}  // namespace Engine
