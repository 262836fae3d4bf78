#include "engine/gl/present_pacer.h"

#include <cerrno>
#include <ctime>

namespace Engine {

PresentPacer::Clock::time_point PresentPacer::Next(Clock::time_point now) noexcept {
    const Clock::time_point present = next_ && *next_ > now ? *next_ : now;
    next_ = present + period_;
    return present;
}

void PresentPacer::SleepUntil(Clock::time_point deadline) noexcept {
    static_assert(Clock::is_steady);
    // The steady clock is CLOCK_MONOTONIC: sleeping to an absolute time on it wakes at the deadline
    // however long the wait was, and after a signal the same call sleeps on to the same deadline.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch());
    timespec until{};
    until.tv_sec = static_cast<std::time_t>(since.count() / 1'000'000'000);
    until.tv_nsec = static_cast<long>(since.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace Engine
