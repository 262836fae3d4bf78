// The load-time checks of the targets' authoring behaviours.
#include "engine/assets/type_registry.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::SerializedComponents {
namespace {

// Adds nothing to GameTest; it gives these tests a suite name of their own.
class TargetAuthoringTest : public Testing::GameTest {};

TEST_F(TargetAuthoringTest, EveryAuthoringBehaviourOfTheTargetsIsKnownToTheLoader) {
    // Looked up by text, the way a name in a file would be. An unregistered name comes back as
    // null, and the trace tells which one it was.
    for (const char* name :
         {"HouseSerialized", "TargetCitizenSerialized", "BottleSerialized", "PointerSerialized",
          "MovablePlatformSerialized", "PlatformButtonSerialized", "PhysicsObstacleSerialized"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Engine::TypeRegistry::Find(name), nullptr);
    }
}

TEST_F(TargetAuthoringTest, AFileThatBreaksATargetsContentRuleFailsToLoadNamingTheObjectAndTheField) {
    // Each row pairs a scene with its expected message: the object's path, the behaviour and
    // field, then the broken rule. The look's rule fits the hit tests, where a hit button's look
    // carries a SceneObjectEntity of its own.
    const BrokenScene files[] = {
        {"targets_house_without_window", "/House: HouseSerialized.windowLight: the window light is not set"},
        {"targets_target_without_marker", "/Bottle: PointerSerialized.pointer: the marker is not set"},
        {"targets_button_without_material",
         "/Button: PlatformButtonSerialized.grayMaterial: the material shown once hit is not set"},
        {"targets_button_look_on_button",
         "/Button: PlatformButtonSerialized.renderer: the renderer needs an object of its own, without "
         "binding or "
         "authoring behaviours"},
        {"targets_button_inside_barrier",
         "/Barrier/Button: PlatformButtonSerialized.actionGoe: the button sits inside its barrier"},
    };
    ExpectEachFailsToLoad(files);
}

}  // namespace
}  // namespace ZeltoGame::SerializedComponents
