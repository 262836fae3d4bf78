/*
 * Sets up the systems of the periodic-movement demonstration level, scene binding first and
 * movement second.
 */
#include "game/templates/periodic/periodic_movement_test_controller.h"

#include "game/templates/periodic/periodic_transformation_system.h"
#include "integration/systems/level_loading_system.h"

#include <memory>

namespace ZeltoGame::Templates::PeriodicMovement {

void PeriodicMovementTestController::AddSystems() {
    constexpr int NoGroup = 0;
    systemManager().AddSystem(std::make_unique<Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem>(),
                              NoGroup);
    // Added after the loading system, which creates the components of the scene's objects when it
    // wakes.
    systemManager().AddSystem(std::make_unique<PeriodicTransformationSystem>(), NoGroup);
}

}  // namespace ZeltoGame::Templates::PeriodicMovement
