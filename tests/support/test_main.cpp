#include "base/assert.h"
#include "tests/support/assertion_failure.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zelto::TestSupport {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        for (const auto& reset : Resets()) {
            reset();
        }
    }
};

void ThrowAssertionFailure(const char* condition, const char* message, const Zelto::SourceLocation& where) {
    throw AssertionFailure(std::string(where.fileName()) + ":" + std::to_string(where.line()) + ": " +
                           message + " (" + condition + ")");
}

}  // namespace

bool ResetBeforeEachTest(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

}  // namespace Zelto::TestSupport

int main(int argc, char** argv) {
    // Death tests start the program afresh rather than fork it: a fork copies one thread of a process
    // the sanitizers and the engine may have made threaded. A command-line flag still overrides it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    Zelto::SetAssertHandler(&Zelto::TestSupport::ThrowAssertionFailure);
    testing::UnitTest::GetInstance()->listeners().Append(new Zelto::TestSupport::ResetListener);
    return RUN_ALL_TESTS();
}
