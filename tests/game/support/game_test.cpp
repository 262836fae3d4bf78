/*
 * Prepares the engine for each game test and provides the shared check for scenes that must not
 * load. Resets registered at program start clear static state before each test; the constructor
 * then installs the module and types and points assets, saved data and analytics at the test's own
 * places.
 */
#include "tests/game/support/game_test.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/core/files.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine_module.h"
#include "engine/services/analytics.h"
#include "engine/services/services_module.h"
#include "game/levels/custom_scene_manager.h"
#include "game/register_types.h"
#include "game/shared/physics_layers.h"
#include "integration/testing/scene_load_error.h"
#include "lib/data/data_manager.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ZeltoGame::Testing {
namespace {

const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    Engine::Screen::ResetForTests();
    Engine::Files::ResetForTests();
    ZeltoLib::DataManagement::DataManager::ResetForTests();
    Game::CustomSceneManager::ResetForTests();
    PhysicsLayers::ResetForTests();
});

}  // namespace

GameTest::GameTest() {
    Engine::InstallModule<Engine::ServicesModule>();
    Engine::TypeRegistry::Install(&ZeltoGame::RegisterTypes);
    Engine::Resources::SetRoot(std::string(ZELTO_FIXTURES_DIR) + "/game");
    Engine::Files::SetPersistentDataPath(dataDirectory.path());
    auto recorder = std::make_unique<Engine::AnalyticsRecorder>();
    // The plain pointer is taken before the move, which leaves `recorder` empty.
    analytics = recorder.get();
    Engine::Analytics::SetSink(std::move(recorder));
}

void GameTest::ExpectEachFailsToLoad(std::span<const BrokenScene> scenes) {
    for (const BrokenScene& broken : scenes) {
        SCOPED_TRACE(broken.scene);
        const std::string scene = std::string("scenes/broken/") + broken.scene;
        try {
            driver_.LoadScene(scene);
            ADD_FAILURE() << "the scene loaded";
        } catch (const Zelto::ZeltoEcsIntegration::Testing::SceneLoadError& error) {
            // For "joystick_without_knob" the error must end in ":
            // assets/scenes/broken/joystick_without_knob.json: " plus the message. Only the ending
            // is compared, so text before it may vary.
            EXPECT_TRUE(std::string(error.what()).ends_with(": assets/" + scene + ".json: " + broken.message))
                << error.what();
        }
    }
}

}  // namespace ZeltoGame::Testing
