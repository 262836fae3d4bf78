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
    std::string_view name;
    int groupFlags;
};

constexpr int Generic = LevelController::GenericSystemGroup;
constexpr int Game = LevelController::GameSystemGroup;

/// The level's whole frame schedule: the run order every step follows, and the group bits.
constexpr Row FullSchedule[] = {
    {1, "LevelLoadingSystem", Generic},    {2, "GameUISystem", Generic},
    {3, "CallLaterSystem", Generic},       {4, "RawInputSystem", Generic},
    {5, "JoystickInputSystem", Game},      {6, "MovementSystem", Game},
    {7, "InputCommandSystem", Game},       {8, "FreeThrowSystem", Game},
    {9, "TargetPlatformSystem", Game},     {10, "HouseSystem", Game},
    {11, "BottleInteractionSystem", Game}, {12, "PointerSystem", Game},
    {13, "PhysicsObstacleSystem", Game},   {14, "TargetCitizenSystem", Game},
    {15, "PlayerUISystem", Game},          {16, "FinishSystem", Game},
    {17, "FollowerCameraSystem", Game},    {18, "CameraFadeAwaySystem", Game},
    {19, "CollisionSystem", Game},         {20, "TriggerSystem", Game},
    {21, "TweenSystem", Generic},          {22, "DestroySystem", Generic},
    {23, "PrototypeSystem", Generic},      {24, "UIEventSystem", Generic},
};

/// The places of the schedule that the table fills as it stands; a system that joins adds its own.
constexpr int Present[] = {1, 3, 4, 5, 6, 7, 8, 19, 20, 22};

TEST(LevelSchedule, HoldsTheLandedSystemsInTheirPlacesWithTheirGroups) {
    const auto entries = LevelSchedule::Entries();
    ASSERT_EQ(entries.size(), std::size(Present));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Row& expected = FullSchedule[Present[i] - 1];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(entries[i].order, expected.order);
        EXPECT_EQ(entries[i].name, expected.name);
        EXPECT_EQ(entries[i].groupFlags, expected.groupFlags);
    }
}

}  // namespace
}  // namespace ZeltoGame
