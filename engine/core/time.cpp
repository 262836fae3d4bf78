#include "engine/core/time.h"

#include "base/assert.h"
#include "engine/core/frame_clock.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float DefaultFixedDeltaTime = 0.02f;
constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;

// Sums are kept in double: every frame and step length is a float, so the accumulator subtracts
// exactly and a frame of exactly three steps never loses one to rounding.
struct Clock {
    float deltaTime = 0.0f;
    float fixedDeltaTime = DefaultFixedDeltaTime;
    float maximumDeltaTime = DefaultMaximumDeltaTime;
    double time = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

Clock theClock;

}  // namespace

float Time::deltaTime() noexcept {
    return theClock.inFixedStep ? theClock.fixedDeltaTime : theClock.deltaTime;
}

float Time::fixedDeltaTime() noexcept {
    return theClock.fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) noexcept {
    ZELTO_ASSERT(seconds > 0.0f, "the fixed step must be longer than 0");
    theClock.fixedDeltaTime = seconds;
}

float Time::time() noexcept {
    return static_cast<float>(theClock.inFixedStep ? theClock.fixedTime : theClock.time);
}

float Time::fixedTime() noexcept {
    return static_cast<float>(theClock.fixedTime);
}

int Time::frameCount() noexcept {
    return theClock.frameCount;
}

bool Time::inFixedTimeStep() noexcept {
    return theClock.inFixedStep;
}

float Time::maximumDeltaTime() noexcept {
    return theClock.maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) noexcept {
    ZELTO_ASSERT(seconds > 0.0f, "the maximum frame time must be longer than 0");
    theClock.maximumDeltaTime = seconds;
}

void Time::ResetForTests() noexcept {
    theClock = Clock{};
}

void FrameClock::BeginFrame(float dt) {
    ZELTO_ASSERT(dt >= 0.0f, "a frame cannot be shorter than 0");
    const float frame = std::min(dt, theClock.maximumDeltaTime);
    theClock.deltaTime = frame;
    theClock.time += frame;
    theClock.accumulator += frame;
    ++theClock.frameCount;
    theClock.inFixedStep = false;
}

bool FrameClock::BeginFixedStep() noexcept {
    if (theClock.accumulator < theClock.fixedDeltaTime) {
        theClock.inFixedStep = false;
        return false;
    }
    theClock.accumulator -= theClock.fixedDeltaTime;
    theClock.fixedTime += theClock.fixedDeltaTime;
    theClock.inFixedStep = true;
    return true;
}

}  // namespace Engine
