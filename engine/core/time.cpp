#include "engine/core/time.h"

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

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
    /// A fixed step length set during a fixed step, for the steps after it; 0 for none.
    float nextFixedDeltaTime = 0.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
    int fixedStepsThisFrame = 0;
    /// The latest frame was cut to MaxFixedStepsPerFrame: a cut in the next one says nothing new.
    bool stepsCut = false;
};

Clock theClock;

/// A step length must be a finite number above 0: a NaN never leaves the fixed-step loop, and an
/// infinite bound lets one frame run without end.
void CheckStepLength(float seconds, const char* what) {
    if (!(std::isfinite(seconds) && seconds > 0.0f)) {
        throw std::invalid_argument(std::string(what) + " must be a finite number of seconds above 0, not " +
                                    std::to_string(seconds));
    }
}

/// A number for the log, however large or small: "3.33e+19", "1e-20", "100".
std::string Shown(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.3g", value);
    return text.data();
}

/// The frame has run its last allowed step: the whole steps left go, the part of a step stays.
void DropStepsLeft() {
    const double left = std::floor(theClock.accumulator / theClock.fixedDeltaTime);
    theClock.accumulator = std::fmod(theClock.accumulator, static_cast<double>(theClock.fixedDeltaTime));
    if (!theClock.stepsCut) {
        Log::Warning("RunFrame: the frame holds " + Shown(Time::MaxFixedStepsPerFrame + left) +
                     " fixed steps of " + Shown(theClock.fixedDeltaTime) + " s; it runs " +
                     std::to_string(Time::MaxFixedStepsPerFrame) +
                     " and drops the rest, so the simulation falls behind the clock (said once until a "
                     "frame needs no cut)");
    }
    theClock.stepsCut = true;
}

}  // namespace

float Time::deltaTime() noexcept {
    return theClock.inFixedStep ? theClock.fixedDeltaTime : theClock.deltaTime;
}

float Time::fixedDeltaTime() noexcept {
    return theClock.fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    CheckStepLength(seconds, "Time::SetFixedDeltaTime: the fixed step");
    if (theClock.inFixedStep) {
        theClock.nextFixedDeltaTime = seconds;
    } else {
        theClock.fixedDeltaTime = seconds;
    }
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

void Time::SetMaximumDeltaTime(float seconds) {
    CheckStepLength(seconds, "Time::SetMaximumDeltaTime: the longest frame");
    theClock.maximumDeltaTime = seconds;
}

void Time::ResetForTests() noexcept {
    theClock = Clock{};
}

void FrameClock::BeginFrame(float dt) {
    if (!(std::isfinite(dt) && dt >= 0.0f)) {
        // A NaN would never leave the fixed-step loop, a negative time would run the clock backwards.
        Log::Warning("RunFrame: the frame time " + std::to_string(dt) +
                     " is not a finite number of 0 or more; it counts as 0");
        dt = 0.0f;
    }
    const float frame = std::min(dt, theClock.maximumDeltaTime);
    theClock.deltaTime = frame;
    theClock.time += frame;
    theClock.accumulator += frame;
    ++theClock.frameCount;
    theClock.inFixedStep = false;
    theClock.fixedStepsThisFrame = 0;
}

bool FrameClock::BeginFixedStep() {
    if (theClock.nextFixedDeltaTime > 0.0f) {
        theClock.fixedDeltaTime = std::exchange(theClock.nextFixedDeltaTime, 0.0f);
    }
    if (theClock.accumulator < theClock.fixedDeltaTime) {
        theClock.inFixedStep = false;
        theClock.stepsCut = false;
        return false;
    }
    if (theClock.fixedStepsThisFrame == Time::MaxFixedStepsPerFrame) {
        theClock.inFixedStep = false;
        DropStepsLeft();
        return false;
    }
    ++theClock.fixedStepsThisFrame;
    theClock.accumulator -= theClock.fixedDeltaTime;
    theClock.fixedTime += theClock.fixedDeltaTime;
    theClock.inFixedStep = true;
    return true;
}

void FrameClock::RestartFixedSteps() noexcept {
    theClock.accumulator = theClock.deltaTime;
}

}  // namespace Engine
