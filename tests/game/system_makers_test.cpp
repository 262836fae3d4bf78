/*
 * Checks the registry that maps system names to makers, first the game's own against the real
 * level schedule and then small ones filled with two empty systems. Names are registered with Add,
 * looked up with Find, and a whole schedule is validated by CheckProvides, which throws a
 * logic_error for a row it can't make.
 */
#include "game/system_makers.h"

#include "game/level_controller.h"
#include "game/level_schedule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ZeltoGame {
namespace {

struct FirstSystem final : Zelto::Ecs::System {};
struct SecondSystem final : Zelto::Ecs::System {};

// The schedule rows below all use one group, because the cases vary the names and row numbers.
constexpr int Game = LevelController::GameSystemGroup;

TEST(SystemMakers, TheGamesFeaturesMakeEveryRowOfTheSchedule) {
    EXPECT_NO_THROW(SystemMakers::OfTheGame().CheckProvides(LevelSchedule::Entries()));
}

TEST(SystemMakers, MakesEachSystemUnderItsOwnNameAndRefusesANameGivenTwice) {
    SystemMakers makers;
    makers.Add<FirstSystem>("FirstSystem");
    makers.Add<SecondSystem>("SecondSystem");
    ASSERT_NE(makers.Find("FirstSystem"), nullptr);
    ASSERT_NE(makers.Find("SecondSystem"), nullptr);
    // The made system is a temporary that lives until the end of the full expression, so the cast
    // still reads a live object.
    EXPECT_NE(dynamic_cast<FirstSystem*>(makers.Find("FirstSystem")().get()), nullptr);
    EXPECT_NE(dynamic_cast<SecondSystem*>(makers.Find("SecondSystem")().get()), nullptr);
    EXPECT_EQ(makers.Find("ThirdSystem"), nullptr);
    // Lookup is case-sensitive, and an unknown name gives null instead of throwing.
    EXPECT_EQ(makers.Find("firstsystem"), nullptr);

    // A name two features make is refused, and the first maker stays.
    EXPECT_THROW(makers.Add<SecondSystem>("FirstSystem"), std::logic_error);
    // Still a FirstSystem: the refused Add did not overwrite the entry.
    EXPECT_NE(dynamic_cast<FirstSystem*>(makers.Find("FirstSystem")().get()), nullptr);
}

TEST(SystemMakers, AScheduleRowThatNoFeatureMakesIsRefusedByItsPlaceAndName) {
    struct Case {
        const char* what;
        std::vector<LevelSchedule::Entry> rows;
        std::string error;  // empty: every row is made
    };
    // The row in the message is the entry's own number, not its index: the last case has a single
    // entry at index 0 numbered 7, and the error says row 7.
    const Case cases[] = {
        {"every row made", {{1, "FirstSystem", Game}, {2, "SecondSystem", Game}}, ""},
        {"no rows", {}, ""},
        {"the first row unknown",
         {{1, "ThirdSystem", Game}, {2, "SecondSystem", Game}},
         "the level schedule's row 1 names ThirdSystem, which no feature makes"},
        {"a later row unknown",
         {{1, "FirstSystem", Game}, {2, "SecondSystem", Game}, {3, "ThirdSystem", Game}},
         "the level schedule's row 3 names ThirdSystem, which no feature makes"},
        {"a name off by its case",
         {{7, "secondSystem", Game}},
         "the level schedule's row 7 names secondSystem, which no feature makes"},
    };
    SystemMakers makers;
    makers.Add<FirstSystem>("FirstSystem");
    makers.Add<SecondSystem>("SecondSystem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error.empty()) {
            EXPECT_NO_THROW(makers.CheckProvides(c.rows));
            continue;
        }
        try {
            makers.CheckProvides(c.rows);
            // Reached only if nothing was thrown; without it, a check that accepts a bad row would
            // pass unnoticed.
            ADD_FAILURE() << "the check let every row through";
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string_view(error.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace ZeltoGame
