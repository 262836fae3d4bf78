#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "integration/testing/headless_driver.h"
#include "tests/integration/support/test_level_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Zelto::ZeltoEcsIntegration::Testing {

/// Every test of the integration starts from an empty engine with the physics, input, UI, rendering,
/// animation and integration modules installed, the tests' types registered and the assets
/// root at tests/fixtures/integration; it ends by checking that no callback or step threw (the frame
/// loop would have logged and swallowed it) and by tearing the engine down, so the level and what its
/// hooks captured go with the test.
class IntegrationTest : public ::testing::Test {
  protected:
    IntegrationTest();
    void TearDown() override;

    /// Loads the scene in a frame of no time; fails the test when the load fails.
    void Load(std::string_view scene);
    /// The running level's world.
    [[nodiscard]] static Ecs::World& World();
    /// The object at `path` ("/Barrier/Button") in the loaded scenes; fails the test when none.
    [[nodiscard]] static Engine::Ref<Engine::SceneObject> Object(std::string_view path);
    /// The entity bound to the object at `path`.
    [[nodiscard]] static Ecs::Entity EntityOf(std::string_view path);

    HeadlessDriver driver_;
    /// Exceptions that callbacks and steps of the test may throw (and the frame loop catch).
    int expectedCallbackErrors_ = 0;
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
