/*
 * Checks that each layer helper returns the number its name has in the physics settings, and that
 * this number is kept until a reset. The test first calls every helper under the project's
 * settings, then swaps the settings to tell a kept number from a fresh lookup.
 */
#include "game/shared/physics_layers.h"

#include "engine/physics/physics.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace {

class PhysicsLayersTest : public ZeltoGame::Testing::GameTest {};

TEST_F(PhysicsLayersTest, NumbersAreLookedUpInTheLayerSettingsAtFirstUseAndFixedFromThenOn) {
    // The project's settings (assets/settings/physics.json) name every layer of the table.
    struct Layer {
        // A pointer to the helper, so that the lookup happens when the loop calls it and not when
        // the table is built.
        int (*number)();
        std::string_view name;
        int expected;
    };
    const Layer layers[] = {
        {&PhysicsLayers::DefaultLayer, PhysicsLayers::Default, 0},
        {&PhysicsLayers::TransparentFXLayer, PhysicsLayers::TransparentFX, 1},
        {&PhysicsLayers::IgnoreRaycastLayer, PhysicsLayers::IgnoreRaycast, 2},
        {&PhysicsLayers::WaterLayer, PhysicsLayers::Water, 4},
        {&PhysicsLayers::UILayer, PhysicsLayers::UI, 5},
        {&PhysicsLayers::PlayerLayer, PhysicsLayers::Player, 8},
        {&PhysicsLayers::NewspaperLayer, PhysicsLayers::Newspaper, 9},
        {&PhysicsLayers::HouseLayer, PhysicsLayers::House, 10},
        {&PhysicsLayers::CitizenLayer, PhysicsLayers::Citizen, 11},
        {&PhysicsLayers::PlayerBikeLayer, PhysicsLayers::PlayerBike, 12},
        {&PhysicsLayers::RagdollLayer, PhysicsLayers::Ragdoll, 13},
        {&PhysicsLayers::NonVisibleLayer, PhysicsLayers::NonVisible, 14},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        EXPECT_EQ(layer.number(), layer.expected);
        EXPECT_EQ(Engine::Physics::LayerToName(layer.expected), layer.name);
    }

    // NonVisible was looked up as 14 in the loop, so it stays 14 although these settings lack the
    // name. After the reset the same call gives -1.
    ASSERT_TRUE(Engine::Physics::LoadSettings("settings/few_layers"));
    EXPECT_EQ(PhysicsLayers::NonVisibleLayer(), 14) << "fixed at first use";
    PhysicsLayers::ResetForTests();
    EXPECT_EQ(PhysicsLayers::PlayerLayer(), 8);
    EXPECT_EQ(PhysicsLayers::NonVisibleLayer(), -1) << "a name the settings in force do not have";
}

}  // namespace
