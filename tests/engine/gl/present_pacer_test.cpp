/*
 * Checks the times at which frames are presented: Next takes the moment a frame is ready and gives
 * the moment to present it. Two tests hand it computed times and so never wait; the last one
 * sleeps for real. A pacer remembers its last answer, so its calls must stay in frame order.
 */
#include "engine/gl/present_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = PresentPacer::Clock;

TEST(PresentPacerTest, PresentsOnDeadlinesWholePeriodsApartOrAtOnceWhenLate) {
    const Clock::time_point start = Clock::now();
    struct Frame {
        const char* what;
        Clock::duration ready;    // after start
        Clock::duration present;  // after start
    };
    // Each row builds on the one before: 17 ms is early for 10 + 10, so 20. The frame ready at 47
    // missed 40 and goes out at once, which moves the next deadline to 57 instead of 50.
    const std::vector<Frame> frames = {
        {"the first, at once", 0ms, 0ms},
        {"ready early", 3ms, 10ms},
        {"ready early again", 17ms, 20ms},
        {"ready on its deadline", 30ms, 30ms},
        {"late: at once", 47ms, 47ms},
        {"counted from the late one, not hurrying to the old deadlines", 49ms, 57ms},
        {"far behind: still one frame at once", 120ms, 120ms},
        {"then one period on", 121ms, 130ms},
    };
    PresentPacer pacer(10ms);
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        EXPECT_EQ(pacer.Next(start + frame.ready) - start, frame.present);
    }
}

TEST(PresentPacerTest, NeverDriftsHoweverLongTheFramesTake) {
    // A period that is no whole number of milliseconds, and work that varies from frame to frame.
    const Clock::duration period = 16'666'667ns;
    PresentPacer pacer(period);
    const Clock::time_point start = Clock::now();
    Clock::time_point presented = pacer.Next(start);
    for (int frame = 1; frame <= 600; ++frame) {
        // Between 1 and 13 ms, so each frame is ready within its period and the sum must be exact.
        const Clock::duration work = std::chrono::microseconds(1000 + (frame * 7919) % 12000);
        presented = pacer.Next(presented + work);
    }
    EXPECT_EQ(presented - start, 600 * period);
}

TEST(PresentPacerTest, SleepsUntilTheDeadline) {
    const Clock::time_point deadline = Clock::now() + 5ms;
    PresentPacer::SleepUntil(deadline);
    EXPECT_GE(Clock::now(), deadline);
    const Clock::time_point passed = Clock::now() - 1ms;
    PresentPacer::SleepUntil(passed);  // returns at once
}

}  // namespace
}  // namespace Engine
