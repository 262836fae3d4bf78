#pragma once

namespace Engine {

/// The writing side of `Time`, driven by the frame loop (engine/runtime) and by nothing else.
class FrameClock {
  public:
    /// Starts a frame of `dt` seconds: cuts it to Time::maximumDeltaTime(), advances the frame count and
    /// the time, and adds the frame to the fixed-step accumulator. A frame time that is not a finite
    /// number of 0 or more counts as 0, with a warning.
    static void BeginFrame(float dt);

    /// Takes the next fixed step out of the accumulator when it holds one: applies a fixed step length
    /// set during the previous step, advances the fixed time, enters the fixed step and returns true.
    /// Otherwise leaves the fixed steps and returns false; so too once the frame has run
    /// Time::MaxFixedStepsPerFrame steps, dropping the whole steps left (with the warning Time
    /// describes).
    [[nodiscard]] static bool BeginFixedStep();

    /// A new scene has become active in the current frame: its fixed steps start afresh with this
    /// frame. The accumulator holds only the current frame's time; the part of a step the frames
    /// before it left over is dropped, so how a scene plays never depends on what ran before it.
    static void RestartFixedSteps() noexcept;
};

}  // namespace Engine
