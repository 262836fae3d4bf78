/*
 * Forwards both level callbacks to the static hooks, testing each for emptiness first, because
 * calling an empty std::function throws std::bad_function_call.
 */
#include "tests/integration/support/test_level_controller.h"

#include "integration/systems/level_loading_system.h"

#include <memory>

namespace Zelto::ZeltoEcsIntegration::Testing {

void TestLevelController::AddSystems() {
    if (addSystems) {
        addSystems(*this);
    } else {
        systemManager().AddSystem(std::make_unique<Systems::LevelLoadingSystem>(), 0);
    }
}

void TestLevelController::OnInject() {
    if (onInject) {
        onInject(*this);
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Testing
