#include "tests/game/support/game_test.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine_module.h"
#include "engine/services/services_module.h"
#include "game/register_types.h"
#include "tests/support/test_resets.h"

#include <string>

namespace ZeltoGame::Testing {
namespace {

const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] { Engine::Screen::ResetForTests(); });

}  // namespace

GameTest::GameTest() {
    Engine::InstallModule<Engine::ServicesModule>();
    Engine::TypeRegistry::Install(&ZeltoGame::RegisterTypes);
    Engine::Resources::SetRoot(std::string(ZELTO_FIXTURES_DIR) + "/game");
}

}  // namespace ZeltoGame::Testing
