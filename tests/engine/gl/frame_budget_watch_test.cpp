#include "engine/gl/frame_budget_watch.h"

#include <gtest/gtest.h>

#include <initializer_list>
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
std::vector<double> Verdicts(std::initializer_list<Run> runs) {
    FrameBudgetWatch watch(Budget);
    std::vector<double> verdicts;
    double now = 0.0;
    static_cast<void>(watch.Presented(now));
    for (const Run run : runs) {
        for (const double end = now + run.seconds - 1e-9; now < end;) {
            now += run.interval;
            if (watch.Presented(now)) {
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
        twoLateSaid = twoLate.Presented(twoAt) || twoLateSaid;
        oneLateSaid = oneLate.Presented(oneAt) || oneLateSaid;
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
