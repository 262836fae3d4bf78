/*
 * Drives the assertion macro through one small function, Checked, and watches what the installed
 * handler does with a failure. Debug builds expect an exception or an abort, while builds with
 * NDEBUG expect the value to pass straight through. The handler outlives a single test, so a test
 * that swaps it does so in a death test's child process or puts it back.
 */
#include "base/assert.h"

#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using Zelto::TestSupport::AssertionFailure;

// The line of the check below, which the default handler names.
constexpr int CheckLine = __LINE__ + 2;
int Checked(int value) {
    ZELTO_ASSERT(value >= 0, "value must not be negative");
    return value;
}

#ifndef NDEBUG
TEST(Assert, FailedCheckReachesTheInstalledHandlerWithConditionAndMessage) {
    try {
        (void)Checked(-1);
        FAIL() << "the check did not fire";
    } catch (const AssertionFailure& failure) {
        const std::string what = failure.what();
        EXPECT_NE(what.find("value must not be negative"), std::string::npos) << what;
        EXPECT_NE(what.find("value >= 0"), std::string::npos) << what;
        EXPECT_NE(what.find("assert_test.cpp"), std::string::npos) << what;
    }
}

// The pattern is matched against the child's stderr, and CheckLine ties it to the check in
// Checked, which must stay exactly two lines below that constant.
TEST(AssertDeathTest, DefaultHandlerPrintsTheCheckWithFileAndLineAndAborts) {
    // Only the child process loses the test programs' throwing handler.
    EXPECT_EXIT(
        {
            Zelto::SetAssertHandler(nullptr);
            (void)Checked(-1);
        },
        testing::KilledBySignal(SIGABRT),
        "assert_test\\.cpp:" + std::to_string(CheckLine) +
            ": .*check failed: value must not be negative \\(value >= 0\\)");
}

void Returning(const char*, const char*, const Zelto::SourceLocation&) {}

// The empty pattern accepts any output, so the signal alone decides.
TEST(AssertDeathTest, HandlerThatReturnsStillAborts) {
    EXPECT_EXIT(
        {
            Zelto::SetAssertHandler(&Returning);
            (void)Checked(-1);
        },
        testing::KilledBySignal(SIGABRT), "");
}
#else
TEST(Assert, ChecksCompileToNothingInReleaseBuilds) {
    EXPECT_EQ(Checked(-1), -1);
}
#endif

TEST(Assert, PassingCheckDoesNothing) {
    EXPECT_EQ(Checked(3), 3);
}

void Recording(const char*, const char* message, const Zelto::SourceLocation&) {
    throw std::string(message);
}

// Recording is never called here; its address just identifies which handler each swap hands back.
TEST(Assert, SetAssertHandlerReturnsThePreviousHandlerAndNullRestoresTheDefault) {
    const Zelto::AssertHandler original = Zelto::SetAssertHandler(&Recording);
    EXPECT_EQ(Zelto::SetAssertHandler(nullptr), &Recording);
    // The default is in place now; put the test programs' handler back.
    EXPECT_NE(Zelto::SetAssertHandler(original), &Recording);
}

}  // namespace
