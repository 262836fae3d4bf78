#include "game/level_controller.h"

#include "ecs/world/system_manager.h"
#include "engine/scene/find.h"
#include "game/level_schedule.h"
#include "game/shared/level_settings_mono.h"
#include "game/shared/template_references.h"
#include "game/systems/input_command_system.h"
#include "game/systems/movement_system.h"
#include "integration/components/transform_comp.h"
#include "tests/game/support/game_test.h"

#include <boost/core/demangle.hpp>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace ZeltoGame {
namespace {

using Testing::GameTest;

Zelto::Ecs::SystemManager& Manager() {
    return Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver::Level<LevelController>()->systemManager();
}

/// The class name of a system, without its namespaces.
std::string ClassName(const Zelto::Ecs::System& system) {
    const std::string name = boost::core::demangle(typeid(system).name());
    return name.substr(name.rfind(':') + 1);
}

class LevelControllerTest : public GameTest {
  protected:
    [[nodiscard]] static float CharacterZ() { return Object("/Character")->transform()->position().z; }
};

TEST_F(LevelControllerTest, RegistersTheScheduleInOrderWithItsGroups) {
    Load("scenes/level");
    const auto& systems = Manager().systems();
    const auto entries = LevelSchedule::Entries();
    ASSERT_EQ(systems.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(ClassName(*systems[i]), entries[i].name);
        EXPECT_EQ(systems[i]->groupFlags, entries[i].groupFlags);
        EXPECT_TRUE(systems[i]->active);
    }
}

TEST_F(LevelControllerTest, SharesTheScenesRecordsAndOneNewLevelState) {
    Load("scenes/level");
    const auto& input = LevelSystem<Systems::InputCommandSystem>();
    const auto& movement = LevelSystem<Systems::MovementSystem>();
    EXPECT_EQ(input.levelSettings.Get(), &Engine::FindFirstActive<SharedData::LevelSettingsMono>()->levelSettings);
    EXPECT_TRUE(input.levelSettings->pauseMode);
    EXPECT_EQ(input.templateReferences.Get(), Engine::FindFirstActive<SharedData::TemplateReferences>().Get());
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
    driver.RunFrames(2);
    Manager().DisableSystems(LevelController::GameSystemGroup);
    for (const auto& system : Manager().systems()) {
        SCOPED_TRACE(ClassName(*system));
        EXPECT_EQ(system->active, system->groupFlags == LevelController::GenericSystemGroup);
    }
    const float stoppedAt = CharacterZ();
    driver.RunFrames(5);
    EXPECT_EQ(CharacterZ(), stoppedAt);

    Manager().EnableSystems(LevelController::GameSystemGroup);
    for (const auto& system : Manager().systems()) {
        SCOPED_TRACE(ClassName(*system));
        EXPECT_TRUE(system->active);
    }
    driver.RunFrame();
    EXPECT_GT(CharacterZ(), stoppedAt);
}

TEST_F(LevelControllerTest, SystemsStoppedByTheLevelsEndStopAgainAfterTheGroupComesBack) {
    Load("scenes/level");
    driver.RunFrame();
    auto& input = LevelSystem<Systems::InputCommandSystem>();
    auto& movement = LevelSystem<Systems::MovementSystem>();
    input.levelState->levelFailed = true;
    driver.RunFrame();
    EXPECT_FALSE(input.active);
    EXPECT_FALSE(movement.active);
    const float stoppedAt = CharacterZ();

    Manager().DisableSystems(LevelController::GameSystemGroup);
    Manager().EnableSystems(LevelController::GameSystemGroup);
    EXPECT_TRUE(input.active);
    EXPECT_TRUE(movement.active);
    driver.RunFrame();
    EXPECT_FALSE(input.active);
    EXPECT_FALSE(movement.active);
    EXPECT_EQ(CharacterZ(), stoppedAt);
}

}  // namespace
}  // namespace ZeltoGame
