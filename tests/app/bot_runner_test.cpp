/*
 * Plays shipped levels with the bot runner and checks its records, its printed lines and the save
 * file. Those tests build a temporary game with a level list of their own, run the runner through
 * the frame loop, and read the returned records beside the collected text. The game keeps
 * process-wide state, so a hook resets it before each test. The last two tests play nothing: they
 * hand a level state or a filled record straight to the runner's static functions.
 */
#include "app/bot_runner.h"

#include "app/engine_setup.h"
#include "app/frame_loop_driver.h"
#include "app/options.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_recorder.h"
#include "game/levels/custom_scene_manager.h"
#include "game/popups/game_ui_system.h"
#include "game/popups/vibration_manager.h"
#include "game/shared/level_state.h"
#include "lib/data/data_manager.h"
#include "tests/lib/temp_directory.h"
#include "tests/support/test_resets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Zelto::App {
namespace {

using ZeltoLib::DataManagement::DataManager;

// The initializer of this namespace-scope constant does the work: it registers the hook during
// static initialization, before main starts the tests.
const bool registered = TestSupport::ResetBeforeEachTest([] {
    Engine::Files::ResetForTests();
    Engine::Screen::ResetForTests();
    DataManager::ResetForTests();
    Game::CustomSceneManager::ResetForTests();
});

/// The shipped game with a level list of the shipped level scenes `levels` (names under
/// scenes/levels), played by the runner in a data directory of its own.
class ShippedGame {
  public:
    explicit ShippedGame(const std::vector<std::string>& levels) {
        // The copy comes first so that the level list written below is the one that stands.
        std::filesystem::copy(ZELTO_SHIPPED_ASSETS_DIR, assets_.path(),
                              std::filesystem::copy_options::recursive);
        std::string list = R"({ "levels": [)";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // For "level_01" and "gone" the text becomes { "levels": [{ "scenePath":
            // "scenes/levels/level_01" }, { "scenePath": "scenes/levels/gone" }] }. Names are
            // inserted without escaping, so they must hold no quotes or backslashes.
            list +=
                (i == 0 ? "" : ", ") + std::string(R"({ "scenePath": "scenes/levels/)") + levels[i] + "\" }";
        }
        assets_.Write("DefLevelList.json", list + "] }");
        InstallEngineModules();
        // These settings are process-wide and point into this object's temporary directories, so
        // the object must live as long as anything reads or saves through them.
        Engine::Resources::SetRoot(assets_.path().string());
        Engine::Files::SetPersistentDataPath(data_.path());
        Engine::Analytics::SetSink(std::make_unique<Engine::AnalyticsRecorder>());
        Engine::Screen::SetSize(Options::DefaultWidth, Options::DefaultHeight);
    }

    /// Runs `options` to the end; the runner's lines go to lines().
    std::vector<BotRunner::LevelRecord> Play(const HeadlessOptions& options) {
        // The runner lasts for this call only, so the records are returned by value. The text is
        // kept in the object and grows with each further Play.
        BotRunner runner(options, lines_);
        FrameLoopDriver(Options{}, runner).Run();
        return runner.records();
    }

    [[nodiscard]] std::string lines() const { return lines_.str(); }

  private:
    const ZeltoLib::Testing::TempDirectory assets_;
    const ZeltoLib::Testing::TempDirectory data_;
    std::ostringstream lines_;
};

// The other options keep their defaults; a test sets seed, skill or script on the result.
HeadlessOptions Bot(int levels) {
    HeadlessOptions options;
    options.bot = true;
    options.levels = levels;
    return options;
}

TEST(BotRunner, AnErrorLoggedEndsTheRunAfterTheLevelsReportedSoFar) {
    // The shipped game with a level list whose second level is not there.
    ShippedGame game({"level_01", "gone"});
    // Created before the play, so that it is there when the error is logged.
    const Engine::LogCapture log;
    const std::vector<BotRunner::LevelRecord> records = game.Play(Bot(3));

    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_EQ(records.size(), 1u) << game.lines();
    EXPECT_EQ(records.front().result, BotRunner::Result::Completed);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ::testing::ElementsAre(::testing::HasSubstr("scenes/levels/gone")));
    // The leading newline makes the summary a line of its own, and EndsWith makes it the last. The
    // numbers are exact, so a change in the level's or the bot's timing shows up here: 694 frames
    // at 60 a second are 11.57 s.
    EXPECT_THAT(game.lines(),
                ::testing::EndsWith("\n1 level from level 0, seed 0, skill 1: 1 completed, 0 failed, "
                                    "0 unfinished; 3 hits, 0 misses; 1 swap up, 0 down; 0 failures, "
                                    "0 retries; 694 frames, 11.57 s of play\n"));
}

TEST(BotRunner, ALowSkillMissesAndLosesProgress) {
    // At skill 1 the bot hits the three targets of this level (see the test above); at 0 it does not.
    ShippedGame game({"level_01"});
    HeadlessOptions options = Bot(1);
    options.seed = 1;
    options.skill = 0.0f;
    // Copies the first record, because the vector returned by Play is gone at the end of this
    // statement.
    const BotRunner::LevelRecord low = game.Play(options).front();
    EXPECT_EQ(low.result, BotRunner::Result::Completed) << game.lines();
    EXPECT_GT(low.misses, 0);
    // Misses alone could also come from targets counted twice; the sum ties the counts to the
    // level's three targets.
    EXPECT_EQ(low.hits + low.misses, 3) << "every target is hit or passed";
    EXPECT_LT(low.progress, 1.5f);
}

TEST(BotRunner, TheScriptsSwitchesEndInTheSaveFile) {
    ShippedGame game({"level_01", "level_02", "level_03"});
    HeadlessOptions options = Bot(3);
    options.script = {ScriptAction::Sound, ScriptAction::Pause, ScriptAction::Vibration};
    const Engine::LogCapture log;
    const std::vector<BotRunner::LevelRecord> records = game.Play(options);
    ASSERT_EQ(records.size(), 3u) << game.lines();
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ::testing::IsEmpty());
    // The script's second action is found in the second level's record and is alone there, so the
    // actions are spread one to a level.
    EXPECT_EQ(records[1].script, std::vector<ScriptAction>{ScriptAction::Pause});
    for (const BotRunner::LevelRecord& record : records) {
        EXPECT_EQ(record.result, BotRunner::Result::Completed) << game.lines();
        // Each completed level unlocked the next.
        EXPECT_EQ(record.storedProgress, record.level + 1);
    }

    // What the file holds, read afresh.
    DataManager::ResetForTests();
    DataManager::Load();
    // The defaults passed here are the opposite of what is expected, so a key absent from the file
    // fails the test instead of passing by its default. The 0 below does the same for the unlocked
    // level, which is 3 after levels 0 to 2.
    EXPECT_FALSE(DataManager::GetBool(ZeltoGame::UI::GameUISystem::SoundOnKey, true));
    EXPECT_FALSE(DataManager::GetBool(VibrationManager::VibrationOnKey, true));
    EXPECT_EQ(DataManager::GetInt(Game::CustomSceneManager::LastUnlockedLevelKey, 0), 3);
}

TEST(BotRunner, ATriesResultIsTheLevelsEnd) {
    // Covers the four combinations of the two flags. Completion wins over failure when both are
    // set.
    const struct {
        bool completed;
        bool failed;
        BotRunner::Result result;
    } cases[] = {
        {true, false, BotRunner::Result::Completed},
        {true, true, BotRunner::Result::Completed},  // crashed into after the finish
        {false, true, BotRunner::Result::Failed},
        {false, false, BotRunner::Result::Unfinished},
    };
    for (const auto& each : cases) {
        ZeltoGame::SharedData::LevelState state;
        state.levelCompleted = each.completed;
        state.levelFailed = each.failed;
        EXPECT_EQ(BotRunner::TryResult(state), each.result) << each.completed << each.failed;
    }
}

TEST(BotRunner, WritesALevelAsALineOfWordsOrAsOneJsonObject) {
    BotRunner::LevelRecord record;
    record.level = 7;
    record.scene = "scenes/levels/level_08";
    record.result = BotRunner::Result::Completed;
    record.hits = 9;
    record.misses = 5;
    record.swapsUp = 2;
    record.swapsDown = 2;
    record.failures = 1;
    record.retries = 1;
    record.progress = 1.5f;
    record.vehicle = 1;
    record.frames = 2385;
    record.script = {ScriptAction::Vibration};
    record.tryFrames = {1000, 1385};
    record.storedProgress = 8;
    // The line of words uses the singular for one failure and one retry, and derives the seconds
    // from the frames: 2385 / 60 = 39.75. The frames of the single tries, 1000 + 1385, and the
    // stored progress appear only in the JSON form.
    EXPECT_EQ(
        BotRunner::Line(record),
        "level 7: completed, 9 hits, 5 misses, progress 1.5, vehicle 1 (2 up, 2 down), 1 failure, 1 retry, "
        "2385 frames, 39.75 s (scenes/levels/level_08), after vibration");
    EXPECT_EQ(
        BotRunner::JsonLine(record),
        R"({"level":7,"scene":"scenes/levels/level_08","result":"completed","hits":9,"misses":5,)"
        R"("swapsUp":2,"swapsDown":2,"failures":1,"retries":1,"progress":1.5,"vehicle":1,"frames":2385,)"
        R"("script":["vibration"],"tryFrames":[1000,1385],"storedProgress":8})");

    // The same record again with the values that are easy to lose in JSON: a zero progress keeps
    // its decimal point, and an empty script is written as an empty list rather than left out.
    record.result = BotRunner::Result::Unfinished;
    record.script.clear();
    record.progress = 0.0f;
    EXPECT_THAT(
        BotRunner::JsonLine(record),
        ::testing::AllOf(::testing::HasSubstr(R"("result":"unfinished")"),
                         ::testing::HasSubstr(R"("progress":0.0,)"), ::testing::HasSubstr(R"("script":[])")));
}

}  // namespace
}  // namespace Zelto::App
