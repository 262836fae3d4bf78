#include "engine/gl/frame_budget_watch.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr double Budget = 0.020;

/// A run of presents `interval` seconds apart for `seconds`.
struct Run {
    double interval;
    double seconds;
};

/// The times, from the first present at 0, at which the watch said the presents were too slow.
std::vector<double> Verdicts(std::initializer_list<Run> runs, double budget = Budget) {
    FrameBudgetWatch watch(budget);
    std::vector<double> verdicts;
    double now = 0.0;
    static_cast<void>(watch.Presented(now));
    for (const Run run : runs) {
        for (const double end = now + run.seconds - 1e-9; now < end;) {
            now += run.interval;
            if (watch.Presented(now) == FrameBudgetWatch::Verdict::Slow) {
                verdicts.push_back(now);
            }
        }
    }
    return verdicts;
}

TEST(FrameBudgetWatch, PresentsInTimeNeverCallForLessWork) {
    EXPECT_TRUE(Verdicts({{1.0 / 60.0, 30.0}}).empty());
    EXPECT_TRUE(Verdicts({{Budget * 0.99, 30.0}}).empty()) << "just in time";
    // A scene load among them: one long interval, and the median stays in time.
    EXPECT_TRUE(Verdicts({{1.0 / 60.0, 1.0}, {0.4, 0.4}, {1.0 / 60.0, 5.0}}).empty());
}

TEST(FrameBudgetWatch, OnlyAMedianBeyondTheMarginOverTheBudgetIsSlow) {
    // In 2048ths of a second, so that the clock, the budget and its margin add up exactly.
    constexpr double Tick = 1.0 / 2048.0;
    constexpr double Exact = 40 * Tick;
    ASSERT_EQ(Exact * (1.0 + FrameBudgetWatch::Margin), 45 * Tick);
    const struct {
        const char* what;
        double interval;
        bool slow;
    } cases[] = {
        {"presents exactly at the budget for longer than the window give no step", Exact, false},
        {"a per cent or two over the budget, within the margin, give no step", 41 * Tick, false},
        {"exactly at the budget and its margin give no step", 45 * Tick, false},
        {"just beyond the margin give a step", 46 * Tick, true},
        {"well over the budget give a step", 64 * Tick, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> verdicts = Verdicts({{c.interval, 10.0}}, Exact);
        EXPECT_EQ(!verdicts.empty(), c.slow);
        if (c.slow) {
            EXPECT_NEAR(verdicts[0], FrameBudgetWatch::Span, c.interval) << "after two seconds of them";
        }
    }
}

TEST(FrameBudgetWatch, JudgesOnceTwoSecondsAreWatchedAndTwoSecondsAfterAStall) {
    using Verdict = FrameBudgetWatch::Verdict;
    FrameBudgetWatch watch(Budget);
    // The times at which the verdict changed, and to what; in 64ths of a second, so that they add up
    // exactly.
    std::vector<std::pair<double, Verdict>> changes;
    const auto present = [&](double now) {
        const Verdict verdict = watch.Presented(now);
        if (changes.empty() || changes.back().second != verdict) {
            changes.emplace_back(now, verdict);
        }
    };
    constexpr double Interval = 1.0 / 64.0;
    for (double now = 0.0; now < 3.0; now += Interval) {
        present(now);
    }
    for (double now = 4.5; now < 7.0; now += Interval) {
        present(now);
    }
    const std::vector<std::pair<double, Verdict>> expected = {
        {0.0, Verdict::Watching}, {2.0, Verdict::InTime}, {4.5, Verdict::Watching}, {6.5, Verdict::InTime}};
    EXPECT_EQ(changes, expected);
}

TEST(FrameBudgetWatch, TwoSecondsOfSlowPresentsGiveAVerdictAndTheNextOneTwoSecondsOfItsOwnLater) {
    const std::vector<double> verdicts = Verdicts({{0.025, 5.0}});
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_NEAR(verdicts[0], FrameBudgetWatch::Span, 0.026) << "not before two seconds of them";
    EXPECT_NEAR(verdicts[1] - verdicts[0], FrameBudgetWatch::Span, 0.026)
        << "the presents before a verdict count no more";

    // In time for a while first: the slow ones take the median over within the two seconds.
    const std::vector<double> late = Verdicts({{1.0 / 60.0, 10.0}, {0.040, 3.0}});
    ASSERT_EQ(late.size(), 1u);
    EXPECT_GT(late[0], 10.0);
    EXPECT_LT(late[0], 10.0 + FrameBudgetWatch::Span);
}

TEST(FrameBudgetWatch, TheMedianDecides) {
    // Two of three late: slow; one of three late: in time.
    FrameBudgetWatch twoLate(Budget);
    FrameBudgetWatch oneLate(Budget);
    bool twoLateSaid = false;
    bool oneLateSaid = false;
    double twoAt = 0.0;
    double oneAt = 0.0;
    static_cast<void>(twoLate.Presented(twoAt));
    static_cast<void>(oneLate.Presented(oneAt));
    for (int i = 0; i < 300; ++i) {
        twoAt += i % 3 == 0 ? 1.0 / 60.0 : 0.030;
        oneAt += i % 3 == 0 ? 0.030 : 1.0 / 60.0;
        twoLateSaid = twoLate.Presented(twoAt) == FrameBudgetWatch::Verdict::Slow || twoLateSaid;
        oneLateSaid = oneLate.Presented(oneAt) == FrameBudgetWatch::Verdict::Slow || oneLateSaid;
    }
    EXPECT_TRUE(twoLateSaid);
    EXPECT_FALSE(oneLateSaid);
    EXPECT_NEAR(oneLate.median(), 1.0 / 60.0, 1e-9);
}

TEST(FrameBudgetWatch, AStallStartsTheWatchAfresh) {
    // A stall says nothing of the drawing; the slow presents on both sides of it are not joined.
    const std::vector<double> verdicts = Verdicts({{0.030, 1.5}, {1.5, 1.5}, {0.030, 1.5}, {0.030, 1.0}});
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_NEAR(verdicts[0], 3.0 + FrameBudgetWatch::Span, 0.031);
    // Alone, a stall never counts against the budget.
    EXPECT_TRUE(Verdicts({{3.0, 30.0}}).empty());
}

}  // namespace
}  // namespace Engine
