#pragma once

#include "integration/easy_level_controller.h"

namespace ZeltoGame::Templates::PeriodicMovement {

/// Drives the periodic-movement demonstration scene with a world of its own: LevelLoadingSystem (which
/// binds the scene's objects when it wakes), then PeriodicTransformationSystem, both in group 0; no
/// shared record. It writes the engine's frame and fixed-step times into DTime before each step, as
/// every level controller does, so that the timers advance.
class PeriodicMovementTestController final : public Zelto::ZeltoEcsIntegration::EasyLevelController {
  protected:
    void AddSystems() override;
    void OnInject() override {}
};

}  // namespace ZeltoGame::Templates::PeriodicMovement
