#pragma once

#include "ecs/world/system.h"
#include "ecs/world/system_manager.h"
#include "integration/easy_level_controller.h"
#include "integration/systems/replay_system.h"

#include <concepts>
#include <functional>
#include <memory>

namespace Zelto::ZeltoEcsIntegration::Testing {

/// The level controller of the test scenes ("TestLevelController" in their files). What it registers
/// comes from the hooks a test sets before the scene loads; without an AddSystems hook it registers
/// LevelLoadingSystem alone.
class TestLevelController : public EasyLevelController {
  public:
    /// Run by AddSystems and OnInject of every test controller that wakes.
    static inline std::function<void(TestLevelController&)> addSystems;
    static inline std::function<void(TestLevelController&)> onInject;

    /// Sets addSystems to register a new `S` for each of `Systems`, in that order, all in group 0.
    template <std::derived_from<Ecs::System>... Systems>
    static void UseSystems() {
        addSystems = [](TestLevelController& level) {
            (level.systemManager().AddSystem(std::make_unique<Systems>(), 0), ...);
        };
    }

    static void ResetForTests() {
        addSystems = nullptr;
        onInject = nullptr;
    }

    using EasyLevelController::AddSystem;

    [[nodiscard]] bool isRecording() const noexcept { return record; }
    /// For an OnInject hook that switches the level to playback through `replay`.
    void PlayBack(Systems::ReplaySystem* replay) {
        record = false;
        replaySystem = replay;
    }

  protected:
    void AddSystems() override;
    void OnInject() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
