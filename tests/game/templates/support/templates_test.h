#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "tests/integration/support/integration_test.h"

#include <string>

namespace ZeltoGame::Templates::Testing {

/// The templates' tests start from the integration's test engine (its modules, TestLevelController,
/// the checks that no callback threw) with the templates' types registered and the assets root at
/// tests/fixtures/game/templates.
class TemplatesTest : public Zelto::ZeltoEcsIntegration::Testing::IntegrationTest {
  protected:
    TemplatesTest();

    /// The project's own assets: the demonstration scenes.
    static void UseProjectAssets();

    /// A new root object at that pose; inactive objects wake when activated.
    static Engine::Ref<Engine::SceneObject> MakeObject(
        const std::string& name, Engine::Vector3 position = {},
        Engine::Quaternion rotation = Engine::Quaternion::identity,
        Engine::Vector3 scale = Engine::Vector3::one, bool active = true);
};

}  // namespace ZeltoGame::Templates::Testing
