#pragma once

#include "integration/easy_level_controller.h"

namespace ZeltoGame::Templates::Grid {

/// Drives the grid demonstration scene with a world of its own: LevelLoadingSystem (which binds the
/// scene's objects when it wakes), then GridSystem, which puts the elements on their boards' cells, both
/// in group 0; no shared record.
class GridTestController final : public Zelto::ZeltoEcsIntegration::EasyLevelController {
  protected:
    void AddSystems() override;
    void OnInject() override {}
};

}  // namespace ZeltoGame::Templates::Grid
