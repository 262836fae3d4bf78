#include "game/level_schedule.h"

#include "game/level_controller.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string_view>

namespace ZeltoGame {
namespace {

struct Row {
    int order;
    int groupFlags;
    std::string_view name;
};

constexpr int Generic = LevelController::GenericSystemGroup;
constexpr int Game = LevelController::GameSystemGroup;

/// The level's whole frame schedule: the run order every step follows, and the group bits.
constexpr Row FullSchedule[] = {
    {1, Generic, "LevelLoadingSystem"},    {2, Generic, "GameUISystem"},
    {3, Generic, "CallLaterSystem"},       {4, Generic, "RawInputSystem"},
    {5, Game, "JoystickInputSystem"},      {6, Game, "MovementSystem"},
    {7, Game, "InputCommandSystem"},       {8, Game, "FreeThrowSystem"},
    {9, Game, "TargetPlatformSystem"},     {10, Game, "HouseSystem"},
    {11, Game, "BottleInteractionSystem"}, {12, Game, "PointerSystem"},
    {13, Game, "PhysicsObstacleSystem"},   {14, Game, "TargetCitizenSystem"},
    {15, Game, "PlayerUISystem"},          {16, Game, "FinishSystem"},
    {17, Game, "FollowerCameraSystem"},    {18, Game, "CameraFadeAwaySystem"},
    {19, Game, "CollisionSystem"},         {20, Game, "TriggerSystem"},
    {21, Generic, "TweenSystem"},          {22, Generic, "DestroySystem"},
    {23, Generic, "PrototypeSystem"},      {24, Generic, "UIEventSystem"},
};

TEST(LevelSchedule, HoldsEverySystemInItsPlaceWithItsGroup) {
    const auto entries = LevelSchedule::Entries();
    ASSERT_EQ(entries.size(), std::size(FullSchedule));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Row& expected = FullSchedule[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(entries[i].order, expected.order);
        EXPECT_EQ(entries[i].name, expected.name);
        EXPECT_EQ(entries[i].groupFlags, expected.groupFlags);
    }
}

}  // namespace
}  // namespace ZeltoGame
