// The schedule's rows themselves are pinned once, by the golden frame plan
// (tests/app/golden/frame_plan.txt); these are the rules any schedule keeps, and what this one's order
// guarantees, seen in play.

#include "game/level_schedule.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/level_controller.h"
#include "game/levels/finish_system.h"
#include "game/levels/prototype_system.h"
#include "game/targets/physics_obstacle_system.h"
#include "game/targets/target_platform_system.h"
#include "integration/testing/headless_driver.h"
#include "tests/game/support/level_end_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

namespace ZeltoGame {
namespace {

TEST(LevelSchedule, NamesEachSystemOnce) {
    std::set<std::string> names;
    for (const LevelSchedule::Row& row : LevelSchedule::Rows()) {
        EXPECT_TRUE(names.insert(row.maker.name()).second) << row.maker.name() << " stands in it twice";
    }
}

TEST(LevelSchedule, TheGameGroupIsOneBlockBetweenGenericSystems) {
    // Popups switch the gameplay off and on as one block; the systems before and after it run throughout.
    const auto rows = LevelSchedule::Rows();
    const auto isGame = [](const LevelSchedule::Row& row) {
        return row.groupFlags == LevelController::GameSystemGroup;
    };
    for (const LevelSchedule::Row& row : rows) {
        SCOPED_TRACE(row.maker.name());
        EXPECT_TRUE(isGame(row) || row.groupFlags == LevelController::GenericSystemGroup) << row.groupFlags;
    }
    const auto first = std::find_if(rows.begin(), rows.end(), isGame);
    const auto last = std::find_if(rows.rbegin(), rows.rend(), isGame).base();
    ASSERT_NE(first, rows.end()) << "no gameplay to switch";
    EXPECT_NE(first, rows.begin());
    EXPECT_NE(last, rows.end());
    EXPECT_TRUE(std::all_of(first, last, isGame)) << "a generic system inside the game block";
}

/// What the character rides into, and the level end it requests.
struct EndCase {
    const char* name;
    const char* scene;
    /// Moved far off the road, so that only the other thing ends the ride; none when null.
    const char* aside;
    bool completes;
    float delay;
    /// The popup the end shows, a root object.
    const char* popup;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelEndInItsFrameTest : public Testing::LevelEndTest, public ::testing::WithParamInterface<EndCase> {
  protected:
    [[nodiscard]] static int Requests(bool completion) {
        Systems::PrototypeSystem& ending = LevelSystem<Systems::PrototypeSystem>();
        return completion ? ending.levelCompleteFilter->NumberOfEntities()
                          : ending.levelFailedFilter->NumberOfEntities();
    }
    [[nodiscard]] static float DelayLeft(bool completion) {
        Systems::PrototypeSystem& ending = LevelSystem<Systems::PrototypeSystem>();
        return completion ? ending.levelCompleteFilter->Get1(0).delay
                          : ending.levelFailedFilter->Get1(0).delay;
    }
};

TEST_P(LevelEndInItsFrameTest, TheEndRequestedInAFrameIsTakenUpInThatFrame) {
    const EndCase& c = GetParam();
    Load(c.scene);
    if (c.aside != nullptr) {
        Object(c.aside)->transform()->SetPosition({100, 0, 500});
    }
    // Frames of 1/8 s, so that the delays count down without rounding.
    constexpr float FrameTime = 0.125f;
    Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver frames(FrameTime);
    for (int frame = 0; frame < 40 && Requests(c.completes) == 0; ++frame) {
        frames.RunFrame();
    }
    ASSERT_EQ(Requests(c.completes), 1) << "the ride ended in no request";
    EXPECT_TRUE(c.completes ? State().levelCompleted : State().levelFailed);
    EXPECT_EQ(DelayLeft(c.completes), c.delay - FrameTime) << "counted down in the frame of the request";

    // The frame of the request counted first: the end acts as soon as its delay has run out.
    const int rest = static_cast<int>(c.delay / FrameTime);
    for (int frame = 1; frame < rest; ++frame) {
        frames.RunFrame();
    }
    EXPECT_TRUE(LevelSystem<Systems::PrototypeSystem>().active);
    frames.RunFrame();
    EXPECT_FALSE(LevelSystem<Systems::PrototypeSystem>().active) << "the level ended";
    const Engine::Ref<Engine::SceneObject> popup = Object(std::string("/") + c.popup);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    RiddenInto, LevelEndInItsFrameTest,
    ::testing::Values(EndCase{"AClosedBarrier", "scenes/targets_ride", "/Obstacle", false,
                              Systems::TargetPlatformSystem::FailureDelay, "Failed Popup"},
                      EndCase{"AnObstacle", "scenes/targets_ride", "/Gate", false,
                              Systems::PhysicsObstacleSystem::FailureDelay, "Failed Popup"},
                      EndCase{"TheFinish", "scenes/end_level_1", nullptr, true,
                              Systems::FinishSystem::CompletionDelay, "Level Complete Popup"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZeltoGame
