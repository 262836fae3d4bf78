/*
 * A failed check is logged and remembered without stopping the scenario.
 */
#include "ecs/world/selftest/test.h"

#include "engine/core/log.h"

#include <utility>

namespace Zelto::Ecs::Tests {

void Test::Assert(bool condition, const std::string& message) {
    if (!condition) {
        failed = true;
        Engine::Log::Error(std::string(name()) + " failed: " + message);
    }
}

bool Test::Passed() {
    // Reads and clears the flag in one step.
    return !std::exchange(failed, false);
}

}  // namespace Zelto::Ecs::Tests
