/*
 * Checks that messages pass through the current sink in order and are counted by level, and that
 * sinks can be swapped, captured and reset. Log keeps its sink and counts in shared state, so a
 * reset registered at start-up runs before each test and lets the counts be exact. Tests either
 * record into a local list through RecordInto or capture standard error to see the default sink.
 */
#include "engine/core/log.h"

#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// The variable exists only for its initialiser, which registers the reset before any test runs.
[[maybe_unused]] const bool ResetRegistered =
    Zelto::TestSupport::ResetBeforeEachTest([] { Log::ResetForTests(); });

using Written = std::vector<std::pair<LogLevel, std::string>>;

Log::Sink RecordInto(Written& written) {
    // Holds the list by reference, so the list must outlive every call to the sink. The message
    // arrives as a view and is copied into a string before it is stored.
    return [&written](LogLevel level, std::string_view message) {
        written.emplace_back(level, std::string(message));
    };
}

TEST(Log, EveryLevelReachesTheSinkInOrderAndIsCounted) {
    Written written;
    Log::SetSink(RecordInto(written));
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Write(LogLevel::Warning, "four");
    // An empty message is not dropped: it reaches the sink and raises the information count to 2.
    Log::Info("");

    const Written expected = {{LogLevel::Information, "one"},
                              {LogLevel::Warning, "two"},
                              {LogLevel::Error, "three"},
                              {LogLevel::Warning, "four"},
                              {LogLevel::Information, ""}};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Log::Count(LogLevel::Information), 2);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST(Log, DefaultSinkPrintsTheLevelPrefixToStandardError) {
    // No sink is set here; the reset before the test has put the default one in place.
    testing::internal::CaptureStderr();
    Log::Info("ready");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] ready\n[warning] careful\n[error] broken\n");
}

TEST(Log, SetSinkHandsBackThePreviousSinkAndAnEmptySinkRestoresTheDefault) {
    Written first;
    Written second;
    Log::SetSink(RecordInto(first));
    Log::Sink previous = Log::SetSink(RecordInto(second));
    Log::Info("to second");
    // The sink handed back still works when called directly and writes to the first list, although
    // it is no longer installed.
    previous(LogLevel::Information, "handed back");
    EXPECT_EQ(second, (Written{{LogLevel::Information, "to second"}}));
    EXPECT_EQ(first, (Written{{LogLevel::Information, "handed back"}}));

    // An empty function means the default sink, so there is always somewhere for messages to go.
    Log::SetSink({});
    testing::internal::CaptureStderr();
    Log::Warning("default again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] default again\n");
}

TEST(Log, CapturesCollectWhileTheyLiveNestAndRestoreTheSinkBefore) {
    Written outside;
    Log::SetSink(RecordInto(outside));
    {
        LogCapture outer;
        Log::Info("a");
        {
            LogCapture inner;
            Log::Warning("b");
            Log::Error("c");
            EXPECT_EQ(inner.Messages(LogLevel::Warning), std::vector<std::string>{"b"});
            EXPECT_EQ(inner.entries().size(), 2u);
        }
        Log::Error("d");
        // Two entries, "a" and "d": while the inner capture lived, "b" and "c" went to it alone,
        // and its end gave the sink back to the outer one.
        ASSERT_EQ(outer.entries().size(), 2u);
        EXPECT_EQ(outer.entries()[0].level, LogLevel::Information);
        EXPECT_EQ(outer.entries()[0].message, "a");
        EXPECT_EQ(outer.Messages(LogLevel::Error), std::vector<std::string>{"d"});
        EXPECT_TRUE(outer.Messages(LogLevel::Warning).empty());
    }
    Log::Info("e");
    // Only "e" arrives, the one message logged after both captures had ended.
    EXPECT_EQ(outside, (Written{{LogLevel::Information, "e"}}));
    // Captured messages still count.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
}

TEST(Log, ResetForTestsZeroesTheCountsAndRestoresTheDefaultSink) {
    Written written;
    Log::SetSink(RecordInto(written));
    Log::Error("counted");
    Log::Warning("counted");
    Log::ResetForTests();
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);

    testing::internal::CaptureStderr();
    Log::Info("after reset");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] after reset\n");
    // Still the two messages from before the reset, so the old sink was really detached and did
    // not merely lose its counts.
    EXPECT_EQ(written.size(), 2u);
}

}  // namespace
}  // namespace Engine
