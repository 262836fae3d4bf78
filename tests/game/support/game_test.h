#pragma once

#include "ecs/world/system.h"
#include "engine/services/analytics_recorder.h"
#include "integration/systems/raw_input_system.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/test_level_controller.h"
#include "tests/lib/temp_directory.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

namespace ZeltoGame::Testing {

/// Every test of the game starts as a test of the integration does (an empty engine with its modules,
/// IntegrationTest), with the services module (the road spline) and the game's types added, the
/// assets root at tests/fixtures/game, the data directory (the save file) in a fresh temporary
/// folder and the analytics reports kept in `analytics`; it ends by checking that no callback or step
/// threw.
class GameTest : public Zelto::ZeltoEcsIntegration::Testing::IntegrationTest {
  protected:
    GameTest();

    /// A scene under scenes/broken and the end of the error its load fails with, after the file.
    struct BrokenScene {
        const char* scene;
        const char* message;
    };

    /// Loads each scene and expects the load to fail naming the file, then the scene's message.
    void ExpectEachFailsToLoad(std::span<const BrokenScene> scenes);

    /// Loads the joysticks scene (a static joystick whose base, a widget, is centred at (150, 150), a
    /// dynamic and a floating one over the whole screen, each base of radius 100, and a button centred
    /// at (270, 860)) with the raw pointer and `Systems` only.
    template <class... Systems>
    void LoadPointerScene() {
        Zelto::ZeltoEcsIntegration::Testing::TestLevelController::UseSystems<Zelto::Systems::RawInputSystem,
                                                                             Systems...>();
        Load("scenes/joysticks");
    }

    /// The first system of type S of the running level; fails the test when there is none.
    template <class S>
    [[nodiscard]] static S& LevelSystem() {
        for (const auto& system :
             Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver::Level()->systemManager().systems()) {
            if (auto* match = dynamic_cast<S*>(system.get())) {
                return *match;
            }
        }
        ADD_FAILURE() << "the level runs no such system";
        throw std::logic_error("no such system");
    }

    /// The persistent data directory of the test.
    ZeltoLib::Testing::TempDirectory dataDirectory;
    /// The analytics reports of the test, in order (owned by Engine::Analytics).
    Engine::AnalyticsRecorder* analytics = nullptr;
};

}  // namespace ZeltoGame::Testing
