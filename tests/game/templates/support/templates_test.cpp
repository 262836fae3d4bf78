/*
 * Prepares the engine for the templates' tests by registering their types and pointing Resources
 * at the fixtures, and makes posed root objects for them.
 */
#include "tests/game/templates/support/templates_test.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/transform.h"
#include "game/templates/register_types.h"

namespace ZeltoGame::Templates::Testing {

TemplatesTest::TemplatesTest() {
    Engine::TypeRegistry::Install(&ZeltoGame::Templates::RegisterTypes);
    Engine::Resources::SetRoot(std::string(ZELTO_FIXTURES_DIR) + "/game/templates");
}

// Replaces the root set by the constructor, so call it before loading anything from the project's
// assets.
void TemplatesTest::UseProjectAssets() {
    Engine::Resources::SetRoot(ZELTO_PROJECT_ASSETS_DIR);
}

Engine::Ref<Engine::SceneObject> TemplatesTest::MakeObject(const std::string& name, Engine::Vector3 position,
                                                           Engine::Quaternion rotation, Engine::Vector3 scale,
                                                           bool active) {
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(name);
    // Set before anything is attached: with false, a caller can add and fill behaviours first and
    // wake them later with SetActive(true).
    object->SetActive(active);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalRotation(rotation);
    object->transform()->SetLocalScale(scale);
    return object;
}

}  // namespace ZeltoGame::Templates::Testing
