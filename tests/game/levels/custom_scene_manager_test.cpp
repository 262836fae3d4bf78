/*
 * Drives level progression along its whole path: a request settles a level counter, the counter
 * picks a scene from the level list, and a loader object brings that scene in over several frames
 * behind a loading screen. The fixture writes the list, the scenes and the loading screen into a
 * temporary assets root, so UseLevelList has to run before a test asks for a level. The counter is
 * static state in CustomSceneManager and the progress sits in DataManager's save, so tests reset
 * one or the other to act out a new run. Some tests break the assets and count the logged errors.
 */
#include "game/levels/custom_scene_manager.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "lib/data/data_manager.h"
#include "tests/game/support/game_test.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

using ZeltoLib::DataManagement::DataManager;

/// The list indices the counters 15, 16, ... play in a list of 15 levels, in this order on every run.
const std::vector<int> ShuffledOrderOf15 = {10, 12, 11, 14, 13};

// Adding one to this counter would overflow an int, so the step to the next level needs a rule of
// its own here.
constexpr int Largest = std::numeric_limits<int>::max();

// Pads to two digits, so index 3 gives "scenes/level_03". The written files and the expected paths
// both come from here and cannot drift apart. The longest result is 13 characters of prefix and 11
// of number, which fits the buffer with its terminator.
std::string LevelScene(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "scenes/level_%02d", index);
    return name;
}

/// Progression over an assets root of its own: a level list of `count` small scenes
/// ("scenes/level_00", ...) and the loading screen.
class CustomSceneManagerTest : public ZeltoGame::Testing::GameTest {
  protected:
    void UseLevelList(int count) {
        UseLevelList(count, [](int index) { return LevelScene(index); });
    }
    // `pathOf` decides only what the list says. The scene files are written under LevelScene(i)
    // regardless, so a `pathOf` that returns another path makes a list entry that points at no
    // file.
    template <class PathOf>
    void UseLevelList(int count, PathOf pathOf) {
        std::string list = R"({ "levels": [)";
        for (int i = 0; i < count; ++i) {
            assets.Write(LevelScene(i) + ".json", R"({ "objects": [ { "name": "Level" } ] })");
            // The comma goes before each entry but the first, and a count of 0 leaves a valid
            // empty array.
            list += std::string(i == 0 ? "" : ", ") + R"({ "scenePath": ")" + pathOf(i) + R"(" })";
        }
        assets.Write("DefLevelList.json", list + "] }");
        assets.Write(
            "LoadingPopup.json",
            R"({ "root": { "name": "LoadingPopup", "rect": {}, "components": [ { "type": "Canvas" } ] } })");
        // The start scene is not on the level list. A test that still finds it active knows that
        // no level has taken over.
        assets.Write("scenes/start.json", R"({ "objects": [ { "name": "Start" } ] })");
        Engine::Resources::SetRoot(assets.path());
        Load("scenes/start");
    }

    /// Runs frames until the loader is done (a few at most).
    void FinishLoading() {
        // The bound turns a loader that never finishes into a failed assertion below instead of an
        // endless loop.
        for (int frame = 0; frame < 10 && CustomSceneManager::isLoading(); ++frame) {
            driver_.RunFrame();
        }
        // A fatal assertion needs a function that returns void, and it leaves just this function:
        // the caller goes on after a failure.
        ASSERT_FALSE(CustomSceneManager::isLoading());
    }

    /// Loads the counter `levelNo` as the continue button does and returns the scene that plays.
    std::string LoadCounter(int levelNo) {
        // LoadNextLevel adds one, so the counter starts one below the wanted level. For level 0
        // that is -1, the value the cases also use where no level has been played.
        CustomSceneManager::currentLevel = levelNo - 1;
        CustomSceneManager::LoadNextLevel();
        FinishLoading();
        return ActiveScene();
    }

    [[nodiscard]] static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->path(); }
    [[nodiscard]] static int Loaders() {
        return static_cast<int>(Engine::FindAllActive<CustomSceneManager::SceneLoaderMono>().size());
    }
    // Finds the canvas by the name that LoadingPopup.json gives its root. Without one the result
    // is an empty reference, which tests as false.
    [[nodiscard]] static Engine::Ref<Engine::Canvas> LoadingScreen() {
        for (const Engine::Ref<Engine::Canvas>& canvas : Engine::FindAllActive<Engine::Canvas>()) {
            if (canvas->sceneObject()->name() == "LoadingPopup") {
                return canvas;
            }
        }
        return {};
    }

    ZeltoLib::Testing::TempDirectory assets;
};

enum class Call { LoadLastUnlockedLevel, LoadNextLevel, RestartLevel };

// One request and its result. `stored` is the saved progress, with nullopt for a save that has
// none; `expectedCounter` is the level number kept, `expectedIndex` the place in the level list
// whose scene plays.
struct ProgressionCase {
    const char* name;
    int listLength;
    std::optional<int> stored;
    int currentLevel;
    Call call;
    int expectedCounter;
    int expectedIndex;
};

// Up to the end of the list the index equals the counter. Past it, a list of 15 repeats its last
// five in the shuffled order: counter 57 is 42 past 15, and 42 % 5 = 2 picks entry 2, index 11.
// The lists of 10 and fewer repeat whole and in order: 23 % 10 = 3.
const ProgressionCase ProgressionCases[] = {
    {"AFirstStartWithoutASave", 15, std::nullopt, -1, Call::LoadLastUnlockedLevel, 0, 0},
    {"TheStoredProgress", 15, 7, -1, Call::LoadLastUnlockedLevel, 7, 7},
    {"TheNextLevel", 15, std::nullopt, 3, Call::LoadNextLevel, 4, 4},
    {"ARestart", 15, std::nullopt, 3, Call::RestartLevel, 3, 3},
    {"TheLastLevel", 15, std::nullopt, 13, Call::LoadNextLevel, 14, 14},
    {"TheFirstCounterPastTheEnd", 15, std::nullopt, 14, Call::LoadNextLevel, 15, ShuffledOrderOf15[0]},
    {"ARestartPastTheEnd", 15, std::nullopt, 19, Call::RestartLevel, 19, ShuffledOrderOf15[4]},
    {"OneRoundPastTheEndLater", 15, std::nullopt, 19, Call::LoadNextLevel, 20, ShuffledOrderOf15[0]},
    {"AStoredCounterFarPastTheEnd", 15, 57, -1, Call::LoadLastUnlockedLevel, 57, ShuffledOrderOf15[2]},
    {"PastTheEndOfAListOf3", 3, std::nullopt, 2, Call::LoadNextLevel, 3, 0},
    {"FarPastTheEndOfAListOf3", 3, 7, -1, Call::LoadLastUnlockedLevel, 7, 1},
    {"PastTheEndOfAListOf10", 10, std::nullopt, 9, Call::LoadNextLevel, 10, 0},
    {"FarPastTheEndOfAListOf10", 10, 23, -1, Call::LoadLastUnlockedLevel, 23, 3},
    {"PastTheEndOfAListOf1", 1, 5, -1, Call::LoadLastUnlockedLevel, 5, 0},
    {"ARestartInASceneOpenedDirectly", 15, std::nullopt, -1, Call::RestartLevel, 0, 0},
    {"ANegativeStoredCounter", 15, -4, -1, Call::LoadLastUnlockedLevel, 0, 0},
    // 2147483647 = 5 * 429496729 + 2 = 3 * 715827882 + 1.
    {"TheLargestStoredCounter", 15, Largest, -1, Call::LoadLastUnlockedLevel, Largest, ShuffledOrderOf15[2]},
    {"TheLargestStoredCounterOfAListOf3", 3, Largest, -1, Call::LoadLastUnlockedLevel, Largest, 1},
    // No counter follows the largest: one round of 5 back, to the scene the round puts next.
    {"TheLevelAfterTheLargestCounter", 15, std::nullopt, Largest, Call::LoadNextLevel, Largest - 4,
     ShuffledOrderOf15[3]},
    {"TheLevelAfterTheLargestCounterOfAListOf3", 3, std::nullopt, Largest, Call::LoadNextLevel, Largest - 2,
     2},
};

class ProgressionTest : public CustomSceneManagerTest,
                        public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(ProgressionTest, TheCounterLoadsItsLevelScene) {
    const ProgressionCase& c = GetParam();
    UseLevelList(c.listLength);
    if (c.stored) {
        DataManager::SetInt(CustomSceneManager::LastUnlockedLevelKey, *c.stored);
    }
    // Set in every case, because the field is static and would otherwise carry a value from
    // elsewhere into the call.
    CustomSceneManager::currentLevel = c.currentLevel;
    switch (c.call) {
        case Call::LoadLastUnlockedLevel:
            CustomSceneManager::LoadLastUnlockedLevel();
            break;
        case Call::LoadNextLevel:
            CustomSceneManager::LoadNextLevel();
            break;
        case Call::RestartLevel:
            CustomSceneManager::RestartLevel();
            break;
    }
    // The counter has its new value as soon as the call returns, before a frame has run. The
    // second check below shows that the load itself leaves it alone.
    EXPECT_EQ(CustomSceneManager::currentLevel, c.expectedCounter);
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(c.expectedIndex));
    EXPECT_EQ(CustomSceneManager::currentLevel, c.expectedCounter);
}

INSTANTIATE_TEST_SUITE_P(Counters, ProgressionTest, ::testing::ValuesIn(ProgressionCases),
                         [](const ::testing::TestParamInfo<ProgressionCase>& info) {
                             // The case name becomes part of the test name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return info.param.name;
                         });

// Plays counters 15 to 24, two rounds of five, and then repeats some of them as a new run would.
TEST_F(CustomSceneManagerTest, PastTheEndTheLaterLevelsCycleInOneShuffledOrderPerRun) {
    UseLevelList(15);
    std::vector<std::string> firstRun;
    for (int counter = 15; counter < 25; ++counter) {
        firstRun.push_back(LoadCounter(counter));
    }
    std::vector<std::string> round(firstRun.begin(), firstRun.begin() + 5);
    // The sorted copy shows that a round holds each of the last five levels exactly once; the
    // unsorted one keeps the order for the comparisons below.
    std::vector<std::string> sorted = round;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ::testing::ElementsAre(LevelScene(10), LevelScene(11), LevelScene(12), LevelScene(13),
                                               LevelScene(14)));
    EXPECT_TRUE(std::equal(round.begin(), round.end(), firstRun.begin() + 5)) << "the order repeats every 5";
    for (std::size_t i = 0; i < round.size(); ++i) {
        EXPECT_EQ(round[i], LevelScene(ShuffledOrderOf15[i]));
    }

    // A new run: the generator has drawn other numbers meanwhile, the order is the same.
    CustomSceneManager::ResetForTests();
    // A different seed and one number drawn put the generator in another state, so an order that
    // depended on it would come out differently.
    Engine::Random::InitState(7);
    (void)Engine::Random::NextBits();
    // Counter 23 is asked for first, without 15 to 22 before it: the order must not depend on how
    // the counter was reached. 23 - 15 = 8 is its place in the first run.
    EXPECT_EQ(LoadCounter(23), firstRun[8]);
    EXPECT_EQ(LoadCounter(15), firstRun[0]);
    // The levels before the shuffled ones play once, in list order.
    for (const int counter : {0, 9, 14}) {
        EXPECT_EQ(LoadCounter(counter), LevelScene(counter));
    }
}

// Pins the loader's timetable frame by frame: screen, start of the load, new scene, clean-up.
// These four frames are well within the ten that FinishLoading allows.
TEST_F(CustomSceneManagerTest, TheLoaderShowsTheLoadingScreenLoadsAFrameLaterAndClearsUpAFrameAfterTheLoad) {
    UseLevelList(3);
    CustomSceneManager::LoadLastUnlockedLevel();
    ASSERT_EQ(Loaders(), 1);
    EXPECT_FALSE(LoadingScreen()) << "the routine starts before the loader's first frame";

    driver_.RunFrame();
    const Engine::Ref<Engine::Canvas> screen = LoadingScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->sortingOrder, CustomSceneManager::LoadingPopupSortingOrder);
    EXPECT_EQ(ActiveScene(), "scenes/start");

    driver_.RunFrame();  // the load starts
    EXPECT_EQ(ActiveScene(), "scenes/start");

    driver_.RunFrame();  // the new scene takes over; the loader and its screen were kept
    EXPECT_EQ(ActiveScene(), LevelScene(0));
    EXPECT_TRUE(LoadingScreen());
    EXPECT_EQ(Loaders(), 1);
    EXPECT_TRUE(CustomSceneManager::isLoading());

    driver_.RunFrame();
    // The reference was taken in the first frame, so this shows that the very same screen object
    // is gone, not merely that a search finds none.
    EXPECT_FALSE(screen);
    EXPECT_EQ(Loaders(), 0);
    EXPECT_FALSE(CustomSceneManager::isLoading());
}

TEST_F(CustomSceneManagerTest, RequestsWhileALoaderIsUnderWayAreIgnored) {
    UseLevelList(5);
    CustomSceneManager::currentLevel = 1;
    CustomSceneManager::LoadNextLevel();
    CustomSceneManager::LoadNextLevel();  // a double click
    // An ignored request must not move the counter either: it goes from 1 to 2, not to 3.
    EXPECT_EQ(CustomSceneManager::currentLevel, 2);
    EXPECT_EQ(Loaders(), 1);
    driver_.RunFrame();
    CustomSceneManager::RestartLevel();  // a click behind the loading screen
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(2));
    EXPECT_EQ(CustomSceneManager::currentLevel, 2);
    // Extra frames give a request that was queued instead of dropped the time to show itself.
    driver_.RunFrames(3);
    EXPECT_EQ(ActiveScene(), LevelScene(2)) << "one level loaded";

    // Once the loader is done, the next request goes through.
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(3));
}

TEST_F(CustomSceneManagerTest, ASceneThatCannotLoadLeavesTheLevelRunningAndLetsTheNextRequestThrough) {
    // Entry 1 of the list names a scene that has no file, while entries 0 and 2 are good.
    UseLevelList(3, [](int index) { return index == 1 ? std::string("scenes/missing") : LevelScene(index); });
    CustomSceneManager::currentLevel = 0;
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "scenes/start");
    EXPECT_GE(Engine::Log::Count(Engine::LogLevel::Error), 1);
    driver_.RunFrame();
    EXPECT_EQ(Loaders(), 0);
    EXPECT_FALSE(LoadingScreen());

    // The counter stayed at 1 although its scene failed to load, so the next request moves on to
    // level 2 instead of trying the missing one again.
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(2));
}

// Both halves must leave isLoading false, since a loader left under way would swallow later
// requests. The error count adds up over the test: one for the empty list, a second for the
// missing one.
TEST_F(CustomSceneManagerTest, AnEmptyOrMissingLevelListLoadsNothingAndSaysSo) {
    UseLevelList(0);
    CustomSceneManager::LoadLastUnlockedLevel();
    EXPECT_FALSE(CustomSceneManager::isLoading());
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1);

    Engine::Resources::ResetForTests();
    Engine::Resources::SetRoot(assets.path() / "scenes");  // no level list there
    CustomSceneManager::LoadLastUnlockedLevel();
    EXPECT_FALSE(CustomSceneManager::isLoading());
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 2);
    EXPECT_EQ(ActiveScene(), "scenes/start");
}

TEST_F(CustomSceneManagerTest, ABrokenLoadingScreenIsReportedAndTheLevelStillLoads) {
    UseLevelList(2);
    // Replaces the good file from UseLevelList before the first request, with a root that carries
    // no Canvas component.
    assets.Write("LoadingPopup.json", R"({ "root": { "name": "LoadingPopup", "rect": {} } })");
    CustomSceneManager::LoadLastUnlockedLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(0));
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1) << "no canvas on its root";

    std::filesystem::remove(assets.path() / "LoadingPopup.json");
    Engine::Resources::ResetForTests();
    Engine::Resources::SetRoot(assets.path());
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(1));
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 2) << "no loading screen";
}

// `stored` is the progress before the level ends, `counter` the level that ends, and
// `expectedStored` what the save file holds afterwards.
struct CompletionCase {
    std::optional<int> stored;
    int counter;
    int expectedStored;
};

TEST_F(CustomSceneManagerTest, ACompletedLevelRaisesTheStoredProgressAndSaves) {
    UseLevelList(15);
    // Progress becomes the counter after the completed level, unless more is stored already:
    // ending level 3 with 7 stored keeps 7, ending level 7 makes it 8.
    const CompletionCase cases[] = {
        {7, 3, 7},
        {7, 7, 8},
        {std::nullopt, 0, 1},
        // Past the largest counter, progress steps back with the counter to the level after.
        {Largest, Largest, Largest - 4},
        {Largest, 3, Largest},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.counter);
        // Clears the values of the case before, so that the case without stored progress really
        // starts with none.
        DataManager::Reset();
        if (c.stored) {
            DataManager::SetInt(CustomSceneManager::LastUnlockedLevelKey, *c.stored);
        }
        CustomSceneManager::currentLevel = c.counter;
        CustomSceneManager::LevelComplete();
        DataManager::ResetForTests();  // what the next run reads from the file
        // The fallback of -1 differs from every expected value, so progress that never reached the
        // file cannot pass.
        EXPECT_EQ(DataManager::GetInt(CustomSceneManager::LastUnlockedLevelKey, -1), c.expectedStored);
    }
}

// The object name tells which version of a file was built: "Level" is the text read ahead when the
// level ended, "Rewritten" the text put there afterwards.
TEST_F(CustomSceneManagerTest, ACompletedLevelReadsTheNextScenesFileAheadWithoutDrawingRandomNumbers) {
    UseLevelList(15);
    // Written again with its old time after the level ends: the load builds what was read ahead.
    const auto rewrite = [this](int index) {
        const std::filesystem::path file = assets.path() / (LevelScene(index) + ".json");
        // Writing the file changes its modification time, so the old one is taken first and put
        // back after.
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(file);
        assets.Write(LevelScene(index) + ".json", R"({ "objects": [ { "name": "Rewritten" } ] })");
        std::filesystem::last_write_time(file, written);
    };
    const auto playing = [] { return Engine::SceneManager::GetActiveScene()->GetRootObjects()[0]->name(); };
    EXPECT_EQ(LoadCounter(3), LevelScene(3));
    CustomSceneManager::LevelComplete();
    rewrite(4);
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(4));
    EXPECT_EQ(playing(), "Level");

    // The scene after the last of the list comes from the shuffled order, not made yet: nothing is
    // read ahead, and the random numbers are those play draws.
    EXPECT_EQ(LoadCounter(14), LevelScene(14));
    Engine::Random::InitState(7);
    // The first number after seeding with 7 is the reference. With the same seed set again,
    // LevelComplete has drawn nothing if the next number is equal.
    const std::uint32_t expected = Engine::Random::NextBits();
    Engine::Random::InitState(7);
    CustomSceneManager::LevelComplete();
    EXPECT_EQ(Engine::Random::NextBits(), expected);
    // Counter 15 follows 14 and plays entry 0 of the shuffled order, index 10. Its new text must
    // show up, because nothing was read ahead.
    rewrite(ShuffledOrderOf15[0]);
    CustomSceneManager::LoadNextLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(ShuffledOrderOf15[0]));
    EXPECT_EQ(playing(), "Rewritten");
}

TEST_F(CustomSceneManagerTest, ANegativeStoredCounterPlaysLevel0AndStores0) {
    UseLevelList(3);
    DataManager::SetInt(CustomSceneManager::LastUnlockedLevelKey, -4);
    DataManager::Save();
    // Drops the values in memory, so that the negative counter comes from the file as it would at
    // the next start.
    DataManager::ResetForTests();
    const Engine::LogCapture log;
    CustomSceneManager::LoadLastUnlockedLevel();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), LevelScene(0));
    const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("-4"));
    DataManager::ResetForTests();  // what the next run reads from the file
    EXPECT_EQ(DataManager::GetInt(CustomSceneManager::LastUnlockedLevelKey, -1), 0);
}

}  // namespace
}  // namespace Game
