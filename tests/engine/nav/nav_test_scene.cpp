/*
 * Sets up the world for the navigation tests: engine and log state are reset before each test,
 * then the fixture installs the physics and navigation modules and builds a floor with a wall.
 */
#include "tests/engine/nav/nav_test_scene.h"

#include "engine/core/log.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/transform.h"
#include "tests/support/test_resets.h"

namespace Engine::Testing {
namespace {

// The variable exists so that its initialiser registers the reset.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    ResetForTests();
    Log::ResetForTests();
});

}  // namespace

NavTest::NavTest() {
    InstallModule<PhysicsModule>();
    InstallModule<NavModule>();
    // Centred at -0.5 and 1 high, so its top is y = 0.
    MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    MakeBox("Wall", {0.0f, 1.0f, 0.0f}, {2.0f * WallEnd, 2.0f, 1.0f});
}

// The position is the box's centre.
Ref<SceneObject> NavTest::MakeBox(const char* name, Vector3 position, Vector3 size) {
    Ref<SceneObject> object = SceneObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddBehaviour<BoxCollider>()->size = size;
    return object;
}

}  // namespace Engine::Testing
