#pragma once

#include <string>

namespace ZeltoLib::Utils {

/// A count-up timer in seconds. Callers advance it themselves (usually by DTime::deltaTime); it reads
/// no clock. `Timer{}` (a zero-filled component field) has duration 0 and counts as done.
///
/// The usual step: `Update(dt)`, then read NormalizedTime() and Done(). Update clamps the elapsed time
/// to the duration, so the frame that reaches the end sees NormalizedTime() 1 and Done() true while
/// Update itself returned false; Update returns true from the next call on.
class Timer {
  public:
    constexpr Timer() noexcept = default;
    /// Elapsed 0, the completion flag clear.
    explicit constexpr Timer(float duration) noexcept : duration_(duration) {}

    /// elapsed / duration, 1 once it is past 1. Kept as designed for a zero duration: 0 / 0 is NaN
    /// while nothing has elapsed (callers construct their timers with a duration).
    [[nodiscard]] float NormalizedTime() const noexcept;
    /// 0 -> 1 -> 0 over the duration: 2n below n = 0.5, else 2(1 - n), n = NormalizedTime().
    [[nodiscard]] float NormalizedTimePingPong() const noexcept;
    /// duration <= elapsed.
    [[nodiscard]] constexpr bool Done() const noexcept { return duration_ <= timer_; }
    [[nodiscard]] constexpr float Duration() const noexcept { return duration_; }
    /// The elapsed time.
    [[nodiscard]] constexpr float TimePassed() const noexcept { return timer_; }

    /// Elapsed 0, the completion flag clear.
    void Restart() noexcept;
    void Restart(float newDuration) noexcept;
    /// When done: true, and nothing changes. Otherwise the elapsed time grows by `deltaTime`, held at
    /// exactly the duration, and the result is false.
    bool Update(float deltaTime) noexcept;
    /// As Update(deltaTime); when done, `isFirstComplete` is true on the first such call only (until
    /// Restart), false otherwise.
    bool Update(float deltaTime, bool& isFirstComplete) noexcept;
    /// Adds `deltaTime`, then takes one duration off once the elapsed time reaches it, keeping the
    /// overshoot so that a loop does not drift. The completion flag is untouched.
    void UpdateLooped(float deltaTime) noexcept;
    /// Elapsed = duration.
    void ForceComplete() noexcept;

    /// Elapsed "/" duration, each in the default float text ("0.5/2").
    [[nodiscard]] std::string ToString() const;

  private:
    float duration_ = 0.0f;
    /// The elapsed time.
    float timer_ = 0.0f;
    /// The completion was reported by Update(deltaTime, isFirstComplete).
    bool firtCompleteFlag_ = false;
};

}  // namespace ZeltoLib::Utils
