#pragma once

namespace Engine {

/// The engine clock. The frame loop (`Engine::RunFrame`) writes it; game code reads it. Times are in
/// seconds.
class Time {
  public:
    /// The most fixed steps one frame runs. A frame holding more (a tiny fixed step, a long longest
    /// frame) runs this many and drops the rest, whole steps only, so the simulation falls behind the
    /// clock instead of the frame never ending; a warning says so once each time frames begin to be
    /// cut, not again until a frame needs no cut.
    static constexpr int MaxFixedStepsPerFrame = 100;

    /// The current frame's length, cut to maximumDeltaTime(); inside a fixed step, fixedDeltaTime().
    [[nodiscard]] static float deltaTime() noexcept;
    /// The length of one fixed step; 0.02 by default.
    [[nodiscard]] static float fixedDeltaTime() noexcept;
    /// Takes effect from the next fixed step on. std::invalid_argument unless `seconds` is a finite
    /// number above 0.
    static void SetFixedDeltaTime(float seconds);
    /// The sum of every frame's deltaTime() up to and including the current frame; inside a fixed step,
    /// fixedTime().
    [[nodiscard]] static float time() noexcept;
    /// The end time of the latest fixed step: the number of fixed steps run times their length. It
    /// never runs ahead of time().
    [[nodiscard]] static float fixedTime() noexcept;
    /// Frames started so far: 0 before the first frame, 1 during it.
    [[nodiscard]] static int frameCount() noexcept;
    /// True while the frame loop runs the fixed steps.
    [[nodiscard]] static bool inFixedTimeStep() noexcept;
    /// The longest frame the clock takes (1/3 s by default): a longer frame counts as this long, which
    /// bounds the fixed steps per frame to maximumDeltaTime() / fixedDeltaTime(), and to
    /// MaxFixedStepsPerFrame in any case.
    [[nodiscard]] static float maximumDeltaTime() noexcept;
    /// std::invalid_argument unless `seconds` is a finite number above 0.
    static void SetMaximumDeltaTime(float seconds);

    /// Back to the start: no frame run, default step lengths.
    static void ResetForTests() noexcept;
};

}  // namespace Engine
