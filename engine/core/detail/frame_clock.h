#pragma once

namespace Engine::detail {

/// Starts a frame of `dt` seconds (0 or more): cuts it to Time::maximumDeltaTime(), advances the frame
/// count and the time, and adds the frame to the fixed-step accumulator.
void BeginFrameTime(float dt) noexcept;

/// Takes the next fixed step out of the accumulator when it holds one: advances the fixed time, enters
/// the fixed step and returns true. Otherwise leaves the fixed steps and returns false.
[[nodiscard]] bool BeginFixedStepTime() noexcept;

}  // namespace Engine::detail
