/*
 * Puts the engine together over the shipped assets and steps it frame by frame. SetUpShippedGame
 * must run before a scene is loaded, since loading needs the modules and the asset root it sets;
 * the fixture calls it from its constructor. StartScene then sets the screen and requests the
 * load, and Run advances it, as loading takes place over frames. Root reads whichever scene is
 * active at the time of the call.
 */
#include "tests/app/shipped_game.h"

#include "app/engine_setup.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/files.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_recorder.h"
#include "game/levels/custom_scene_manager.h"
#include "lib/data/data_manager.h"
#include "tests/support/test_resets.h"

#include <memory>

namespace Zelto::App::Testing {
namespace {

// Initialising this constant registers the resets during static initialisation, before a test body
// can run.
const bool Registered = TestSupport::ResetBeforeEachTest([] {
    Engine::Files::ResetForTests();
    Engine::Screen::ResetForTests();
    ZeltoLib::DataManagement::DataManager::ResetForTests();
    Game::CustomSceneManager::ResetForTests();
});

}  // namespace

void SetUpShippedGame(const std::filesystem::path& data) {
    InstallEngineModules();
    Engine::Resources::SetRoot(ZELTO_SHIPPED_ASSETS_DIR);
    Engine::Files::SetPersistentDataPath(data);
    Engine::Analytics::SetSink(std::make_unique<Engine::AnalyticsRecorder>());
}

Engine::AsyncOperation ShippedGameTest::StartScene(const std::string& scene, int width, int height) {
    Engine::Screen::SetSize(width, height);
    Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(scene);
    // The load is not checked here; the caller judges the returned operation.
    Run(10);
    return load;
}

void ShippedGameTest::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        Engine::RunFrame(1.0f / 60.0f);
    }
}

Engine::Ref<Engine::SceneObject> ShippedGameTest::Root(std::string_view name) {
    for (const Engine::Ref<Engine::SceneObject>& root : Engine::SceneGraph::ActiveScene()->GetRootObjects()) {
        if (root->name() == name) {
            return root;
        }
    }
    return {};
}

}  // namespace Zelto::App::Testing
