/*
 * Checks a timer that adds up the time passed to its updates and stops at its duration, or wraps
 * round when looped. The tests fix the order within an update, the normalized readings, and what a
 * restart, a forced end and a zero duration do.
 */
#include "lib/utils/timer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZeltoLib::Utils {
namespace {

TEST(Timer, ReachesItsEndOneCallBeforeUpdateSaysSo) {
    Timer timer(1.0f);
    struct Step {
        bool returned;
        float elapsed;
        bool done;
    };
    // The second call adds up to 1.2, which is cut to 1.0, yet still returns false: the result
    // tells whether the timer was already done when the call began.
    const Step steps[] = {{false, 0.6f, false}, {false, 1.0f, true}, {true, 1.0f, true}};
    for (const Step& step : steps) {
        EXPECT_EQ(timer.Update(0.6f), step.returned);
        EXPECT_EQ(timer.TimePassed(), step.elapsed);
        EXPECT_EQ(timer.Done(), step.done);
    }
    EXPECT_EQ(timer.NormalizedTime(), 1.0f);
}

TEST(Timer, NormalizedAndPingPong) {
    struct Case {
        float elapsed;
        float normalized;
        float pingPong;
    };
    // Ping-pong climbs to 1 at half the duration and falls back to 0, so 0.75 reads 0.5.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},
                          {0.25f, 0.25f, 0.5f},
                          {0.5f, 0.5f, 1.0f},
                          {0.75f, 0.75f, 0.5f},
                          {1.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Timer timer(1.0f);
        timer.Update(c.elapsed);
        EXPECT_FLOAT_EQ(timer.NormalizedTime(), c.normalized);
        EXPECT_FLOAT_EQ(timer.NormalizedTimePingPong(), c.pingPong);
    }
}

TEST(Timer, ReportsTheFirstCompletionOnceUntilRestarted) {
    Timer timer(0.5f);
    bool first = true;
    EXPECT_FALSE(timer.Update(0.5f, first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(timer.Update(0.1f, first));
    EXPECT_TRUE(first);
    EXPECT_TRUE(timer.Update(0.1f, first));
    EXPECT_FALSE(first);
    timer.Restart();
    EXPECT_EQ(timer.TimePassed(), 0.0f);
    timer.Update(1.0f, first);
    // Restarting also re-arms the first-completion flag; an update of zero time is enough to
    // collect it.
    EXPECT_TRUE(timer.Update(0.0f, first));
    EXPECT_TRUE(first);
}

TEST(Timer, LoopsKeepingTheOvershootWithOneSubtractionACall) {
    Timer twice(1.0f);
    twice.UpdateLooped(0.75f);
    twice.UpdateLooped(0.75f);
    // 0.75 twice makes 1.5, less one duration of 1.
    EXPECT_FLOAT_EQ(twice.TimePassed(), 0.5f);

    Timer once(1.0f);
    once.UpdateLooped(2.5f);
    // Only one duration is taken off, so 2.5 leaves 1.5, beyond the end.
    EXPECT_FLOAT_EQ(once.TimePassed(), 1.5f);
}

TEST(Timer, RestartWithADurationAndForceComplete) {
    Timer timer(1.0f);
    timer.Update(0.5f);
    timer.Restart(3.0f);
    EXPECT_EQ(timer.Duration(), 3.0f);
    EXPECT_EQ(timer.TimePassed(), 0.0f);
    EXPECT_FALSE(timer.Done());
    timer.ForceComplete();
    EXPECT_EQ(timer.TimePassed(), 3.0f);
    EXPECT_TRUE(timer.Done());
}

TEST(Timer, AZeroDurationIsDoneAtOnceAndReadsNaNAsDesigned) {
    for (const Timer timer : {Timer(0.0f), Timer{}}) {
        // The loop variable is const and updating changes the timer, so a copy is used. Zero
        // elapsed over zero duration gives the NaN.
        Timer t = timer;
        EXPECT_TRUE(t.Done());
        EXPECT_TRUE(std::isnan(t.NormalizedTime()));
        EXPECT_TRUE(t.Update(1.0f));
        EXPECT_EQ(t.TimePassed(), 0.0f);
    }
}

TEST(Timer, TextIsElapsedOverDuration) {
    Timer timer(2.0f);
    timer.Update(0.5f);
    EXPECT_EQ(timer.ToString(), "0.5/2");
}

}  // namespace
}  // namespace ZeltoLib::Utils
