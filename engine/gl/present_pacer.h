#pragma once

#include <chrono>
#include <optional>

namespace Engine {

/// When to present the frames of a display refreshed at a fixed period, where nothing waits for the
/// refresh (no vertical sync): on deadlines counted in whole periods from the first frame, so that
/// frames sleeping to them never drift. A frame ready after its deadline is presented at once, and the
/// deadlines count again from it: a slow frame never makes the ones after it hurry to catch up.
class PresentPacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PresentPacer(Clock::duration period) noexcept : period_(period) {}

    /// When to present the frame ready at `now` (the first frame: at once); counts the next deadline
    /// from it.
    [[nodiscard]] Clock::time_point Next(Clock::time_point now) noexcept;

    /// Sleeps until `deadline` on the clock's own time line, so no rounding of the time left adds up.
    static void SleepUntil(Clock::time_point deadline) noexcept;

  private:
    Clock::duration period_;
    std::optional<Clock::time_point> next_;
};

}  // namespace Engine
