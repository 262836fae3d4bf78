/*
 * Tests how a level ends. Requests to complete or fail it carry a delay; PrototypeSystem counts
 * them down and lets one of them end the level, with its popup, and for a completion also an
 * analytics event and the stored progress. The fixture switches FinishSystem off so that just the
 * requests a test makes are in play. A table of scenarios covers the order and timing of requests,
 * and further tests cover a save that cannot be written, gameplay that resumes after the end, and
 * the start reported at each level load.
 */
#include "game/levels/prototype_system.h"

#include "ecs/world/system_manager.h"
#include "engine/core/log.h"
#include "engine/services/analytics_event.h"
#include "game/level_controller.h"
#include "game/levels/custom_scene_manager.h"
#include "game/levels/finish_system.h"
#include "game/levels/prototype_utils.h"
#include "integration/testing/headless_driver.h"
#include "tests/game/support/level_end_test.h"
#include "tests/lib/blocked_save.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZeltoGame::Systems {
namespace {

using Engine::AnalyticsEvent;
using ::testing::ElementsAre;

// The level goes in as text, because the events carry the counter as a string.
AnalyticsEvent Started(const char* level) {
    return {AnalyticsEvent::Kind::GameStarted, false, 0.0f, level};
}
AnalyticsEvent Finished(const char* level) {
    return {AnalyticsEvent::Kind::GameFinished, true, 0.0f, level};
}

enum class Kind { Completion, Failure };

struct Request {
    /// Made before this frame (from 0).
    int frame;
    Kind kind;
    float delay;
};

// `endFrame` counts from 0 like Request::frame, and `outcome` decides which of the two popups has
// to appear.
struct Scenario {
    const char* name;
    std::vector<Request> requests;
    Kind outcome;
    /// The frame whose update ends the level.
    int endFrame;
};

/// Frames of 1/8 s, so that the delays count down without rounding.
constexpr float FrameTime = 0.125f;
// Differs from the place of the loaded scene in the list, so a result that used the scene's index
// instead of the counter would show.
constexpr int LevelCounter = 4;

class PrototypeSystemTest : public Testing::LevelEndTest {
  protected:
    /// The first end level, as the counter LevelCounter, with the finish line out of play.
    void LoadLevel() {
        Game::CustomSceneManager::currentLevel = LevelCounter;
        Load("scenes/end_level_1");
        // Without this the character would ride into the finish and add a completion of its own to
        // the scenario. It comes after Load, since the system belongs to the loaded level.
        LevelSystem<FinishSystem>().active = false;
    }

    /// A request as the finish and the crash systems make it (a crash also sets the flag itself).
    static void Make(const Request& request) {
        if (request.kind == Kind::Completion) {
            PrototypeUtils::LevelCompleted(World(), request.delay);
        } else {
            State().levelFailed = true;
            PrototypeUtils::LevelFailed(World(), request.delay);
        }
    }
};

// A request made before frame f with a delay of d seconds ends the level in frame f + 8d: 0.5 s
// from frame 0 gives 4, and 0.5 s from frame 2 gives 6. A completion wins over a failure that is
// still counting, but not over one that has ended the level in frame 8. A second request of the
// same kind changes nothing, even with no delay.
const Scenario Scenarios[] = {
    {"ACompletionAndAFailureInOneFrame",
     {{0, Kind::Completion, 0.5f}, {0, Kind::Failure, 1.0f}},
     Kind::Completion,
     4},
    {"ACrashAQuarterSecondAfterTheFinish",
     {{0, Kind::Completion, 0.5f}, {2, Kind::Failure, 1.0f}},
     Kind::Completion,
     4},
    {"ACompletionAQuarterSecondIntoAFailuresDelay",
     {{0, Kind::Failure, 1.0f}, {2, Kind::Completion, 0.5f}},
     Kind::Completion,
     6},
    {"ACompletionAfterTheFailureHasEndedTheLevel",
     {{0, Kind::Failure, 1.0f}, {10, Kind::Completion, 0.5f}},
     Kind::Failure,
     8},
    {"ASecondCompletionRequest",
     {{0, Kind::Completion, 0.5f}, {1, Kind::Completion, 0.0f}},
     Kind::Completion,
     4},
    {"ASecondFailureRequest", {{0, Kind::Failure, 1.0f}, {3, Kind::Failure, 0.0f}}, Kind::Failure, 8},
    {"ACompletionWithoutDelay", {{0, Kind::Completion, 0.0f}}, Kind::Completion, 0},
};

class LevelEndScenarioTest : public PrototypeSystemTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(LevelEndScenarioTest, TheFirstValidRequestEndsTheLevelOnceItsDelayHasRunOut) {
    const Scenario& scenario = GetParam();
    LoadLevel();
    // A driver of its own replaces the fixture's, whose frames have another length.
    Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver frames(FrameTime);
    const std::string_view endPopup = scenario.outcome == Kind::Completion ? CompletePopup : FailedPopup;
    const std::string_view otherPopup = scenario.outcome == Kind::Completion ? FailedPopup : CompletePopup;
    int endedIn = -1;
    // 16 frames reach past the latest end a request could cause: a completion made before frame 10
    // would act in frame 14.
    for (int frame = 0; frame < 16; ++frame) {
        for (const Request& request : scenario.requests) {
            // Requests go in before the frame runs, so one without delay can still end the level
            // in that same frame.
            if (request.frame == frame) {
                Make(request);
            }
        }
        frames.RunFrame();
        // Keeps the first frame in which the popup is up. The counts after the loop then show that
        // no further popup came later.
        if (endedIn < 0 && Shown(endPopup) > 0) {
            endedIn = frame;
        }
    }
    EXPECT_EQ(endedIn, scenario.endFrame);
    EXPECT_EQ(Shown(endPopup), 1);
    EXPECT_EQ(Shown(otherPopup), 0);
    EXPECT_FALSE(LevelSystem<PrototypeSystem>().active);
    if (scenario.outcome == Kind::Completion) {
        EXPECT_TRUE(State().levelCompleted);
        EXPECT_THAT(analytics->events(), ElementsAre(Started("4"), Finished("4")));
        EXPECT_EQ(SavedProgress(), LevelCounter + 1);
    } else {
        // The failed branch also checks that no completion slipped in: the flag is unset, no
        // finish is reported and no save file exists.
        EXPECT_TRUE(State().levelFailed);
        EXPECT_FALSE(State().levelCompleted);
        EXPECT_THAT(analytics->events(), ElementsAre(Started("4")));
        EXPECT_FALSE(SaveFileExists()) << "a failed level stores nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, LevelEndScenarioTest, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

class LevelEndWithoutASaveTest : public PrototypeSystemTest,
                                 public ::testing::WithParamInterface<ZeltoLib::Testing::SaveBlock> {};

// The level must end the same way whether or not its progress reaches the disk. The new value
// stays in memory and goes out with the next save that works.
TEST_P(LevelEndWithoutASaveTest, TheLevelEndsAsUsualTheFailureIsLoggedOnceAndTheNextSaveWritesIt) {
    using ZeltoLib::DataManagement::DataManager;
    if (!ZeltoLib::Testing::Blocks(GetParam())) {
        GTEST_SKIP() << "running as root, where a read-only directory can still be written";
    }
    DataManager::SetInt(Game::CustomSceneManager::LastUnlockedLevelKey, LevelCounter);
    DataManager::Save();
    // The bytes on disk before the block, with progress 4, are what the failed save has to leave
    // behind.
    const std::vector<std::uint8_t> old = ZeltoLib::Testing::ReadBytes(DataManager::FilePath());
    LoadLevel();
    {
        // The block lasts to the end of this scope, so the checks after it read and save normally.
        const ZeltoLib::Testing::BlockedSave blocked(dataDirectory.path(), "zelto.data", GetParam());
        const Engine::LogCapture log;
        Make({0, Kind::Completion, 0.0f});
        Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver(FrameTime).RunFrame();
        EXPECT_EQ(Shown(CompletePopup), 1);
        EXPECT_THAT(analytics->events(), ElementsAre(Started("4"), Finished("4")));
        const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
        // One failed save makes one error, and its text names the file.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr(DataManager::FilePath().string()));
    }
    EXPECT_EQ(ZeltoLib::Testing::ReadBytes(DataManager::FilePath()), old) << "the old file stays whole";
    // No value is set again before this save, so the 5 read back below was kept from the
    // completion.
    EXPECT_TRUE(DataManager::TrySave());
    EXPECT_EQ(SavedProgress(), LevelCounter + 1);
}

INSTANTIATE_TEST_SUITE_P(Blocks, LevelEndWithoutASaveTest,
                         ::testing::ValuesIn(ZeltoLib::Testing::EverySaveBlock),
                         [](const ::testing::TestParamInfo<ZeltoLib::Testing::SaveBlock>& info) {
                             return ZeltoLib::Testing::ToString(info.param);
                         });

// Enabling the group is what brings FinishSystem back after a finish. PrototypeSystem must not end
// the level a second time that way.
TEST_F(PrototypeSystemTest, OnceTheLevelHasEndedItStaysEndedWhenTheGameplayResumes) {
    LoadLevel();
    PrototypeUtils::LevelCompleted(World(), 0.0f);
    driver_.RunFrame();
    ASSERT_EQ(Shown(CompletePopup), 1);
    Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver::Level<LevelController>()
        ->systemManager()
        .EnableSystems(LevelController::GameSystemGroup);
    // A fresh request without delay would act in the first of the three frames if the system took
    // it.
    PrototypeUtils::LevelCompleted(World(), 0.0f);
    driver_.RunFrames(3);
    EXPECT_FALSE(LevelSystem<PrototypeSystem>().active);
    EXPECT_EQ(Shown(CompletePopup), 1);
    // One start and one finish: the second request reported nothing.
    EXPECT_EQ(analytics->events().size(), 2u);
}

// The three loads are a scene opened directly, with no counter set, then the next level and a
// restart. The last two report 57, the counter itself and not an index into the list.
TEST_F(PrototypeSystemTest, EveryLevelLoadReportsItsStartWithTheLevelCounter) {
    Load("scenes/end_level_1");  // opened directly
    Game::CustomSceneManager::currentLevel = 56;
    Game::CustomSceneManager::LoadNextLevel();  // past the end of the list of 3
    // Four frames take the loader through to its clean-up. With fewer, the restart below could
    // come while it is still under way and be ignored.
    driver_.RunFrames(4);
    Game::CustomSceneManager::RestartLevel();
    driver_.RunFrames(4);
    EXPECT_THAT(analytics->events(), ElementsAre(Started("-1"), Started("57"), Started("57")));
}

}  // namespace
}  // namespace ZeltoGame::Systems
