/*
 * Sets up, drives and tears down the engine for each integration test, and finds things in the
 * loaded scenes for it. Static state is cleared by the hook registered at start-up and again in
 * TearDown, the constructor installs the modules and types, and Load runs a scene through the
 * driver. World, Object and EntityOf are lookups on what is loaded, of which EntityOf builds on
 * Object; a failed lookup is recorded on the test or thrown.
 */
#include "tests/integration/support/integration_test.h"

#include "ecs/world/dtime.h"
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_module.h"
#include "integration/components/transform_comp.h"
#include "integration/integration_module.h"
#include "integration/testing/scene_load_error.h"
#include "lib/register_types.h"
#include "tests/integration/support/probe_serialized.h"
#include "tests/integration/support/wake_counter.h"
#include "tests/support/test_resets.h"

#include <stdexcept>
#include <string>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

void RegisterTestTypes() {
    Engine::TypeRegistry::Register<TestLevelController>("TestLevelController");
    Engine::TypeRegistry::Register<MarkSerialized>("MarkSerialized");
    Engine::TypeRegistry::Register<ProbeSerialized>("ProbeSerialized");
    Engine::TypeRegistry::Register<WakeCounter>("WakeCounter");
}

// The log and the counter are static and would carry entries from one test into the next, where
// tests compare the whole log and expect the count to start at 0.
const bool Registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    Engine::ResetForTests();
    Engine::Log::ResetForTests();
    Engine::Random::ResetForTests();
    Ecs::DTime::ResetForTests();
    TestLevelController::ResetForTests();
    ProbeSerialized::Log().clear();
    WakeCounter::awakes = 0;
});

}  // namespace

IntegrationTest::IntegrationTest() {
    Engine::InstallModule<Engine::PhysicsModule>();
    Engine::InstallModule<Engine::InputModule>();
    Engine::InstallModule<Engine::UiModule>();
    Engine::InstallModule<Engine::RenderModule>();
    Engine::InstallModule<Engine::AnimationModule>();
    Engine::TypeRegistry::Install(&ZeltoLib::RegisterTypes);
    Engine::InstallModule<IntegrationModule>();
    Engine::TypeRegistry::Install(&RegisterTestTypes);
    Engine::Resources::SetRoot(std::string(ZELTO_FIXTURES_DIR) + "/integration");
}

void IntegrationTest::TearDown() {
    // The count is read before the reset that follows. Locals of the test body have ended by now,
    // so hooks that refer to them must not run in another frame.
    EXPECT_EQ(Engine::CallbackErrorCount(), expectedCallbackErrors_)
        << "callbacks or steps threw; see the log";
    Engine::ResetForTests();
    TestLevelController::ResetForTests();
}

void IntegrationTest::Load(std::string_view scene) {
    try {
        driver_.LoadScene(scene);
    } catch (const SceneLoadError& error) {
        // FAIL leaves only Load, so the test body carries on after a bad scene.
        FAIL() << error.what();
    }
}

Ecs::World& IntegrationTest::World() {
    const Engine::Ref<EasyLevelController> level = HeadlessDriver::Level();
    if (!level) {
        // Thrown because a reference has no null to return.
        throw std::logic_error("no level controller runs");
    }
    return level->gameWorld();
}

Engine::Ref<Engine::SceneObject> IntegrationTest::Object(std::string_view path) {
    std::string_view rest = path.substr(path.starts_with('/') ? 1 : 0);
    // For /Barrier/Button, rootName becomes Barrier and rest becomes Button. For /House, find
    // gives npos, rootName takes all of it and rest is empty, so the walk below is skipped.
    const std::string_view rootName = rest.substr(0, rest.find('/'));
    rest = rootName.size() < rest.size() ? rest.substr(rootName.size() + 1) : std::string_view{};
    for (const Engine::Ref<Engine::Scene>& scene : Engine::SceneGraph::LoadedScenes()) {
        for (const Engine::Ref<Engine::SceneObject>& root : scene->GetRootObjects()) {
            if (root->name() != rootName) {
                continue;
            }
            Engine::Ref<Engine::Transform> found = root->transform();
            while (found && !rest.empty()) {
                const std::string_view name = rest.substr(0, rest.find('/'));
                rest = name.size() < rest.size() ? rest.substr(name.size() + 1) : std::string_view{};
                found = found->Find(name);
            }
            if (found) {
                return found->sceneObject();
            }
        }
    }
    ADD_FAILURE() << "no object " << path;
    return {};
}

Ecs::Entity IntegrationTest::EntityOf(std::string_view path) {
    const Engine::Ref<Engine::SceneObject> object = Object(path);
    const Engine::Ref<SceneObjectEntity> binding =
        object ? object->GetBehaviour<SceneObjectEntity>() : nullptr;
    // A missing object is recorded twice, by Object and here; a binding that is present but
    // unbound passes and yields the null entity.
    EXPECT_TRUE(binding) << path << " has no SceneObjectEntity";
    return binding ? binding->entity : Ecs::Entity::Null;
}

}  // namespace Zelto::ZeltoEcsIntegration::Testing
