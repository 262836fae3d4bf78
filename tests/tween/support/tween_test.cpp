/*
 * Gives each tween test a fresh factory state and a loaded stage level. SetUp first installs the
 * types and the resource root, then sets the hook that adds the systems, and loads the scene last.
 */
#include "tests/tween/support/tween_test.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "integration/systems/level_loading_system.h"
#include "tests/support/test_resets.h"
#include "tween/register_types.h"
#include "tween/tween_factory.h"
#include "tween/tween_system.h"

#include <memory>
#include <string>

namespace Zelto::Tween::Testing {
namespace {

const bool Registered = Zelto::TestSupport::ResetBeforeEachTest([] { TweenFactory::ResetForTests(); });

}  // namespace

void TweenTest::SetUp() {
    Engine::TypeRegistry::Install(&Zelto::Tween::RegisterTypes);
    Engine::Resources::SetRoot(std::string(ZELTO_FIXTURES_DIR) + "/tween");
    // The hook captures this, and probe_ stays null until it runs. All three systems pass 0, so
    // the order of these calls is what places the probe behind TweenSystem.
    ZeltoEcsIntegration::Testing::TestLevelController::addSystems =
        [this](ZeltoEcsIntegration::Testing::TestLevelController& level) {
            level.systemManager().AddSystem(
                std::make_unique<ZeltoEcsIntegration::Systems::LevelLoadingSystem>(), 0);
            level.systemManager().AddSystem(std::make_unique<TweenSystem>(), 0);
            probe_ = &level.systemManager().AddSystem(
                std::make_unique<ZeltoEcsIntegration::Testing::ProbeSystem>(), 0);
        };
    Load("scenes/stage");
}

}  // namespace Zelto::Tween::Testing
