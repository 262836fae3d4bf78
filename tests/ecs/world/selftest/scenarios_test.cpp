/*
 * Runs the built-in self-test scenarios one by one, and checks how their base class reports
 * problems with a scenario that fails on demand. A run counts as good when it returns true and
 * logs no error, so both signs are checked against a log capture.
 */
#include "ecs/world/selftest/bit_mask_test.h"
#include "ecs/world/selftest/custom_reset_test.h"
#include "ecs/world/selftest/entity_operations_test.h"
#include "ecs/world/selftest/filter_events_test.h"
#include "ecs/world/selftest/filter_value_test.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zelto::Ecs::Tests {
namespace {

// Every scenario checks its own counts and values; against a sound core each run passes silently.
TEST(SelfTestScenarios, EveryScenarioPassesWithoutErrors) {
    std::vector<std::unique_ptr<Tests::Test>> scenarios;
    scenarios.push_back(std::make_unique<EntityOperationsTest>());
    scenarios.push_back(std::make_unique<FilterValueTest>());
    scenarios.push_back(std::make_unique<FilterEventsTest>());
    scenarios.push_back(std::make_unique<BitMaskTest>());
    scenarios.push_back(std::make_unique<CustomResetTest>());
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario->name());
        Engine::LogCapture log;
        EXPECT_TRUE(scenario->Run());
        // The streamed message is evaluated only when the expectation fails, which is when the
        // list has a first entry to show.
        EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty())
            << log.Messages(Engine::LogLevel::Error).front();
    }
}

// Fails its first assertion while the flag is set and passes the second, so the expected log shows
// that a passing assertion adds no line.
class Failing final : public Test {
  public:
    bool fail = true;
    bool Run() override {
        Assert(!fail, "3,4");
        Assert(true, "never logged");
        return Passed();
    }
    [[nodiscard]] const char* name() const override { return "Failing"; }
};

TEST(SelfTestScenarios, FailedAssertionLogsTheScenarioAndMessageAndFailsTheRun) {
    Failing scenario;
    Engine::LogCapture log;
    EXPECT_FALSE(scenario.Run());
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), (std::vector<std::string>{"Failing failed: 3,4"}));
    // Reuses the same object, so failure state kept from the first run would show here.
    scenario.fail = false;
    EXPECT_TRUE(scenario.Run()) << "a failure does not stick to the next run";
}

}  // namespace
}  // namespace Zelto::Ecs::Tests
