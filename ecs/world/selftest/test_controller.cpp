/*
 * Builds the scenarios, then runs them in list order and logs the time each one took.
 */
#include "ecs/world/selftest/test_controller.h"

#include "ecs/world/selftest/bit_mask_test.h"
#include "ecs/world/selftest/entity_operations_test.h"
#include "ecs/world/selftest/filter_events_test.h"
#include "ecs/world/selftest/filter_value_test.h"
#include "engine/core/log.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

void TestController::RunTests() {
    using namespace Zelto::Ecs::Tests;
    std::vector<std::unique_ptr<Test>> tests;
    tests.push_back(std::make_unique<EntityOperationsTest>());
    tests.push_back(std::make_unique<FilterValueTest>());
    tests.push_back(std::make_unique<FilterEventsTest>());
    tests.push_back(std::make_unique<BitMaskTest>());
    for (const auto& test : tests) {
        // A steady clock never runs backwards, so the difference cannot be negative.
        const auto start = std::chrono::steady_clock::now();
        test->Run();
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // Logged whatever Run returned, so "completed" does not mean passed. The cast drops
        // fractions: 1.9 ms is logged as 1.
        Engine::Log::Info(std::string(test->name()) + " completed in " +
                          std::to_string(static_cast<long long>(elapsed.count())) + " ms");
    }
}
