#include "lib/utils/timer.h"

#include "lib/utils/number_text.h"

namespace ZeltoLib::Utils {
namespace {

/// elapsed / duration without a guard for a zero duration, deliberately: Timer(0) reads NaN until it
/// has advanced, as the game was tuned with.
float UnguardedRatio(float elapsed, float duration) noexcept {
    return elapsed / duration;
}

}  // namespace

float Timer::NormalizedTime() const noexcept {
    const float n = UnguardedRatio(timer_, duration_);
    // A comparison rather than a clamp, so that NaN passes through.
    return n > 1.0f ? 1.0f : n;
}

float Timer::NormalizedTimePingPong() const noexcept {
    const float n = NormalizedTime();
    return n < 0.5f ? 2.0f * n : 2.0f * (1.0f - n);
}

void Timer::Restart() noexcept {
    timer_ = 0.0f;
    firtCompleteFlag_ = false;
}

void Timer::Restart(float newDuration) noexcept {
    duration_ = newDuration;
    Restart();
}

bool Timer::Update(float deltaTime) noexcept {
    if (Done()) {
        return true;
    }
    timer_ += deltaTime;
    if (timer_ > duration_) {
        timer_ = duration_;
    }
    return false;
}

bool Timer::Update(float deltaTime, bool& isFirstComplete) noexcept {
    isFirstComplete = false;
    if (!Update(deltaTime)) {
        return false;
    }
    if (!firtCompleteFlag_) {
        firtCompleteFlag_ = true;
        isFirstComplete = true;
    }
    return true;
}

void Timer::UpdateLooped(float deltaTime) noexcept {
    timer_ += deltaTime;
    if (timer_ >= duration_) {
        timer_ -= duration_;
    }
}

void Timer::ForceComplete() noexcept {
    timer_ = duration_;
}

std::string Timer::ToString() const {
    return FloatText(timer_) + "/" + FloatText(duration_);
}

}  // namespace ZeltoLib::Utils
