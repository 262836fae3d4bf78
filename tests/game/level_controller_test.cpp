/*
 * Plays loaded scenes frame by frame and looks at how the level's systems are set up, share their
 * records and are switched on and off. Tests load a scene first, then reach the systems through
 * the level controller's SystemManager or LevelSystem, and use the character's z position as the
 * sign that the ride moves or stands still. Systems share one level state by pointer, so a flag
 * set through one of them reaches the others. The last test plays a whole throw, from the drag to
 * the newspaper's destruction.
 */
#include "game/level_controller.h"

#include "ecs/world/system_manager.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/find.h"
#include "game/level_schedule.h"
#include "game/ride/movement_system.h"
#include "game/shared/level_settings_mono.h"
#include "game/shared/template_references.h"
#include "game/throw/free_throw_comp.h"
#include "game/throw/input_command_system.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/components/transform_comp.h"
#include "tests/game/support/throw_test.h"

#include <boost/core/demangle.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

namespace ZeltoGame {
namespace {

// Looked up afresh at each call, so it belongs to the level loaded at that moment; call it after
// Load.
Zelto::Ecs::SystemManager& Manager() {
    return Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver::Level<LevelController>()->systemManager();
}

/// The class name of a system, without its namespaces.
std::string ClassName(const Zelto::Ecs::System& system) {
    // typeid on a reference to a polymorphic base gives the type of the actual object, not of the
    // base.
    const std::string name = boost::core::demangle(typeid(system).name());
    // "A::B::MoveSystem" gives "MoveSystem". Without a colon rfind returns npos, and npos + 1
    // wraps to 0, which keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

class LevelControllerTest : public Testing::ThrowTest {
  protected:
    [[nodiscard]] static float CharacterZ() { return Object("/Character")->transform()->position().z; }
};

TEST_F(LevelControllerTest, RegistersTheScheduleInOrderWithItsGroups) {
    Load("scenes/level");
    const auto& systems = Manager().systems();
    const auto rows = LevelSchedule::Rows();
    // Fatal, because the loop indexes systems by the row number.
    ASSERT_EQ(systems.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].maker.name());
        EXPECT_EQ(ClassName(*systems[i]), rows[i].maker.name());
        EXPECT_EQ(systems[i]->groupFlags, rows[i].groupFlags);
        EXPECT_TRUE(systems[i]->active);
    }
}

TEST_F(LevelControllerTest, SharesTheScenesRecordsAndOneNewLevelState) {
    Load("scenes/level");
    const auto& input = LevelSystem<Systems::InputCommandSystem>();
    const auto& movement = LevelSystem<Systems::MovementSystem>();
    // Compares addresses, not values: the system must point at the scene's own record, so that
    // later changes to it are seen.
    EXPECT_EQ(input.levelSettings.Get(),
              &Engine::FindFirstActive<SharedData::LevelSettingsMono>()->levelSettings);
    // True in this scene, while the default is false, as the test without settings shows; the
    // value therefore comes from the scene.
    EXPECT_TRUE(input.levelSettings->pauseMode);
    EXPECT_EQ(input.templateReferences.Get(),
              Engine::FindFirstActive<SharedData::TemplateReferences>().Get());
    ASSERT_NE(input.levelState.Get(), nullptr);
    EXPECT_EQ(input.levelState.Get(), movement.levelState.Get());
    EXPECT_FALSE(input.levelState->levelFailed);
    EXPECT_FALSE(input.levelState->levelCompleted);
    EXPECT_FALSE(input.levelState->IsLevelOver());
}

TEST_F(LevelControllerTest, ALevelWithoutSettingsRunsWithTheDefaults) {
    Load("scenes/open_road");
    const auto& input = LevelSystem<Systems::InputCommandSystem>();
    ASSERT_NE(input.levelSettings.Get(), nullptr);
    EXPECT_FALSE(input.levelSettings->pauseMode);
}

TEST_F(LevelControllerTest, TheGameGroupSwitchesOffAndOnAsOneBlock) {
    Load("scenes/level");
    driver_.RunFrames(2);
    Manager().DisableSystems(LevelController::GameSystemGroup);
    for (const auto& system : Manager().systems()) {
        SCOPED_TRACE(ClassName(*system));
        // Checks both directions at once: game systems must be off and generic ones must still be
        // on.
        EXPECT_EQ(system->active, system->groupFlags == LevelController::GenericSystemGroup);
    }
    const float stoppedAt = CharacterZ();
    driver_.RunFrames(5);
    // Exact equality is right here, since a stopped ride does not write the position at all.
    EXPECT_EQ(CharacterZ(), stoppedAt);

    Manager().EnableSystems(LevelController::GameSystemGroup);
    for (const auto& system : Manager().systems()) {
        SCOPED_TRACE(ClassName(*system));
        EXPECT_TRUE(system->active);
    }
    driver_.RunFrame();
    EXPECT_GT(CharacterZ(), stoppedAt);
}

TEST_F(LevelControllerTest, SystemsStoppedByTheLevelsEndStopAgainAfterTheGroupComesBack) {
    Load("scenes/level");
    driver_.RunFrame();
    auto& input = LevelSystem<Systems::InputCommandSystem>();
    auto& movement = LevelSystem<Systems::MovementSystem>();
    // Written through the input system's pointer, yet the movement system stops too, because both
    // hold the same state.
    input.levelState->levelFailed = true;
    driver_.RunFrame();
    EXPECT_FALSE(input.active);
    EXPECT_FALSE(movement.active);
    const float stoppedAt = CharacterZ();

    Manager().DisableSystems(LevelController::GameSystemGroup);
    Manager().EnableSystems(LevelController::GameSystemGroup);
    // Enabling the group also wakes systems that had stopped by themselves; levelFailed is still
    // set, so they stop again in the next frame, before the character moves.
    EXPECT_TRUE(input.active);
    EXPECT_TRUE(movement.active);
    driver_.RunFrame();
    EXPECT_FALSE(input.active);
    EXPECT_FALSE(movement.active);
    EXPECT_EQ(CharacterZ(), stoppedAt);
}

TEST_F(LevelControllerTest, TheFixtureLevelPlaysTheRideAndAThrowLikeABot) {
    Load("scenes/level");
    driver_.RunFrames(10);
    const float rideStart = CharacterZ();
    EXPECT_GT(rideStart, 1.0f);

    // The bot's drag: a touch, then a slow pull up and to the right over ten frames.
    BeginDrag();
    // Goes from {3, 5} to {30, 50}, the point where Release lets go, so the release itself does
    // not change the aim.
    for (int i = 1; i <= 10; ++i) {
        DragTo({3.0f * static_cast<float>(i), 5.0f * static_cast<float>(i)});
    }
    const Engine::Vector3 marker = EndMarkerPosition();
    const Engine::Vector3 heldStart = ThrowStart();
    // Copied before the release, so the test can follow this newspaper after the player has let go
    // of it.
    const Zelto::Ecs::Entity newspaper = Player().newspaperEntity;
    Release({30, 50});
    // Fatal, because otherwise the loop below would end at once and look like a finished flight.
    ASSERT_TRUE(newspaper.HasComponent<Components::FreeThrowComp>());
    // The arc starts where the throw's start stands at the release, which rode on by one frame since
    // the preview was drawn: the landing point moves with it.
    const Engine::Vector3 landing = marker + (ThrowStart() - heldStart);

    int frames = 0;
    // The limit of 200 frames keeps a throw that never lands from hanging the test.
    while (newspaper.HasComponent<Components::FreeThrowComp>() && frames < 200) {
        driver_.RunFrame();
        ++frames;
    }
    ASSERT_LT(frames, 200) << "the newspaper is still flying";
    const Engine::Rigidbody& body =
        *newspaper.GetComponent<Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>().engineRigidbody;
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(newspaper.HasComponent<Zelto::ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>());
    // Handed over at the end of the arc, then one physics step on: within one step of the marker.
    EXPECT_LT(Engine::Vector3::Distance(body.position(), landing), 0.5f)
        << "at " << ::testing::PrintToString(body.position()) << ", the marker stood at "
        << ::testing::PrintToString(landing);

    // From then on it is a body like any other: it falls to the ground while the ride goes on, and once
    // the following camera has left it out of view it is destroyed.
    float lowest = body.position().y;
    frames = 0;
    while (newspaper.IsAlive() && frames < 300) {
        // Read before the frame runs, as that frame may destroy the newspaper and its body with
        // it.
        lowest = std::min(lowest, body.position().y);
        driver_.RunFrame();
        ++frames;
    }
    // Accepts a lowest height from 0 to 0.1.
    EXPECT_NEAR(lowest, 0.05f, 0.05f) << "it never reached the ground";
    EXPECT_FALSE(newspaper.IsAlive()) << "the newspaper outlived the camera's view";
    EXPECT_GT(CharacterZ(), rideStart + 8.0f);
}

}  // namespace
}  // namespace ZeltoGame
