/*
 * Sets up the systems of the grid demonstration level, scene binding first and element placement
 * second.
 */
#include "game/templates/grid/grid_test_controller.h"

#include "game/templates/grid/grid_system.h"
#include "integration/systems/level_loading_system.h"

#include <memory>

namespace ZeltoGame::Templates::Grid {

void GridTestController::AddSystems() {
    constexpr int NoGroup = 0;
    systemManager().AddSystem(std::make_unique<Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem>(),
                              NoGroup);
    // Added after the loading system because its Awake needs the components that binding creates.
    systemManager().AddSystem(std::make_unique<GridSystem>(), NoGroup);
}

}  // namespace ZeltoGame::Templates::Grid
