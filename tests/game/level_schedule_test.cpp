// The schedule's rows themselves are pinned once, by the golden frame plan
// (tests/app/golden/frame_plan.txt); these are the rules any schedule keeps.

#include "game/level_schedule.h"

#include "game/level_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace ZeltoGame
