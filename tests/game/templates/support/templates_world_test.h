#pragma once

#include "ecs/world/world.h"
#include "tests/game/templates/support/templates_test.h"

namespace ZeltoGame::Templates::Testing {

/// A TemplatesTest with a world of its own, for entities the test makes by hand; the world is torn
/// down (its entities and their bound objects destroyed) before the engine is.
class TemplatesWorldTest : public TemplatesTest {
  protected:
    void TearDown() override {
        world.Destroy();
        TemplatesTest::TearDown();
    }

    Zelto::Ecs::World world;
};

}  // namespace ZeltoGame::Templates::Testing
