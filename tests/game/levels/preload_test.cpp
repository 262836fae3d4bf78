/*
 * Plays the game from its boot scene across several starts, to show what the save file carries
 * from one to the next. Boot clears the state in memory, loads the boot scene and waits until the
 * first level has taken over; a level then rides to its finish or is failed by hand. The next Boot
 * shows which level the stored progress leads to. The last tests put an unreadable file in the
 * save's place and check that the game plays on without touching it.
 */
#include "game/levels/preload.h"

#include "engine/assets/scene_manager.h"
#include "engine/scene/scene.h"
#include "engine/services/analytics_event.h"
#include "game/levels/custom_scene_manager.h"
#include "game/levels/prototype_utils.h"
#include "lib/data/data_manager.h"
#include "tests/game/support/level_end_test.h"
#include "tests/lib/blocked_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

using Engine::AnalyticsEvent;
using Game::CustomSceneManager;

/// The boot scene (scenes/end_boot) over the fixture's level list of three end levels.
class PreloadTest : public ZeltoGame::Testing::LevelEndTest {
  protected:
    /// Starts the game as a new process does: nothing of the last run in memory, the save file kept.
    void Boot() {
        // Forgets the values in memory, so that the level chosen below depends on what the file
        // holds.
        ZeltoLib::DataManagement::DataManager::ResetForTests();
        CustomSceneManager::ResetForTests();
        Load("scenes/end_boot");
        // The boot scene starts the loader by itself, and requests made while it is under way
        // would be ignored, so Boot waits for its end.
        for (int frame = 0; frame < 10 && CustomSceneManager::isLoading(); ++frame) {
            driver_.RunFrame();
        }
        ASSERT_FALSE(CustomSceneManager::isLoading());
    }
    [[nodiscard]] static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->path(); }
};

TEST_F(PreloadTest, ACompletedLevelIsStoredAndTheNextStartPlaysTheLevelAfterIt) {
    ASSERT_FALSE(SaveFileExists());
    Boot();
    EXPECT_EQ(ActiveScene(), "scenes/end_level_1");
    EXPECT_EQ(CustomSceneManager::currentLevel, 0);
    // Nobody steers: the character rides into the finish on its own and the popup follows after
    // the delay. The limit keeps a level that never ends from hanging the test.
    for (int frame = 0; frame < 120 && Shown(CompletePopup) == 0; ++frame) {
        driver_.RunFrame();
    }
    ASSERT_EQ(Shown(CompletePopup), 1);
    EXPECT_TRUE(SaveFileExists());

    Boot();
    EXPECT_EQ(ActiveScene(), "scenes/end_level_2");
    EXPECT_EQ(CustomSceneManager::currentLevel, 1);
    // The analytics record is not cleared by Boot, so it holds the events of both starts: level 0
    // started and finished, then level 1 started.
    ASSERT_EQ(analytics->events().size(), 3u);
    EXPECT_EQ(analytics->events()[0], (AnalyticsEvent{AnalyticsEvent::Kind::GameStarted, false, 0.0f, "0"}));
    EXPECT_EQ(analytics->events()[1], (AnalyticsEvent{AnalyticsEvent::Kind::GameFinished, true, 0.0f, "0"}));
    EXPECT_EQ(analytics->events()[2], (AnalyticsEvent{AnalyticsEvent::Kind::GameStarted, false, 0.0f, "1"}));
}

TEST_F(PreloadTest, AFailedLevelLeavesTheProgressWhereItWas) {
    Boot();
    // The crash systems set this flag along with their request, so the test does the same.
    ZeltoGame::Testing::LevelEndTest::State().levelFailed = true;
    // With a delay of 0 the next frame already ends the level.
    ZeltoGame::PrototypeUtils::LevelFailed(World(), 0.0f);
    driver_.RunFrame();
    ASSERT_EQ(Shown(FailedPopup), 1);
    Boot();
    EXPECT_EQ(ActiveScene(), "scenes/end_level_1");
    EXPECT_EQ(CustomSceneManager::currentLevel, 0);
}

// One way to make the save unreadable. `make` is a plain function pointer, so the lambdas given
// for it cannot capture and get the path as their argument.
struct UnreadableSave {
    const char* name;
    /// Leaves a save file at `save` that the game cannot read and keeps as it is.
    void (*make)(const std::filesystem::path& save);
    // Set where the file is unreadable because of its permissions, which do not stop root from
    // reading it; the test is skipped there.
    bool needsPermissions;
};

class PreloadUnreadableSaveTest : public PreloadTest, public ::testing::WithParamInterface<UnreadableSave> {
  protected:
    /// What tells a file left alone from one replaced by a save: a save writes a new file and renames
    /// it over the old one, keeping its mode, so the inode changes.
    struct Identity {
        ino_t inode;
        off_t size;
        bool operator==(const Identity&) const = default;
    };
    // lstat looks at the entry itself and does not follow a symbolic link, like symlink_status in
    // the test. Neither needs read permission on the file, so they also work when it has none.
    [[nodiscard]] static Identity IdentityOf(const std::filesystem::path& path) {
        struct stat status {};
        // The function returns a value, which rules out a fatal assertion; a failed lstat is
        // recorded and the test goes on.
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return {status.st_ino, status.st_size};
    }
};

TEST_P(PreloadUnreadableSaveTest, StartsTheFirstLevelEndsItAndLeavesTheFileAsItWas) {
    if (GetParam().needsPermissions && !ZeltoLib::Testing::PermissionsBind()) {
        GTEST_SKIP() << "running as root, where a file without read permission can still be read";
    }
    const std::filesystem::path save = ZeltoLib::DataManagement::DataManager::FilePath();
    GetParam().make(save);
    const std::filesystem::file_status before = std::filesystem::symlink_status(save);
    // Taken after the file has been prepared and before the game starts, so a difference later
    // comes from the game.
    const Identity identity = IdentityOf(save);
    Boot();
    EXPECT_EQ(ActiveScene(), "scenes/end_level_1");
    for (int frame = 0; frame < 120 && Shown(CompletePopup) == 0; ++frame) {
        driver_.RunFrame();
    }
    EXPECT_EQ(Shown(CompletePopup), 1) << "the level ends although its progress cannot be saved";
    const std::filesystem::file_status after = std::filesystem::symlink_status(save);
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
    // Type and mode alone would not notice a save, because the new file takes over the mode. The
    // inode and the size do.
    EXPECT_TRUE(IdentityOf(save) == identity) << "the file was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreloadUnreadableSaveTest,
    ::testing::Values(UnreadableSave{"DamagedWhereNoNameIsLeftToSetItAside",
                                     [](const std::filesystem::path& save) {
                                         // The names are taken before the damaged file is written,
                                         // so the game finds no free one when it wants to move the
                                         // file out of the way.
                                         ZeltoLib::Testing::FillTheSetAsideNamesWithDirectories(
                                             save.parent_path());
                                         std::ofstream(save) << "damaged";
                                     },
                                     false},
                      UnreadableSave{"NoReadPermission",
                                     [](const std::filesystem::path& save) {
                                         // Progress of 2 would start the third level. That the
                                         // test expects the first one shows that the file was not
                                         // read.
                                         ZeltoLib::DataManagement::DataManager::SetInt(
                                             CustomSceneManager::LastUnlockedLevelKey, 2);
                                         ZeltoLib::DataManagement::DataManager::Save();
                                         // Has to come after Save, which needs to write the file
                                         // first.
                                         std::filesystem::permissions(save, std::filesystem::perms::none);
                                     },
                                     true}),
    [](const ::testing::TestParamInfo<UnreadableSave>& info) { return info.param.name; });

}  // namespace
