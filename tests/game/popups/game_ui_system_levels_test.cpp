/*
 * Plays the level cycle end to end by clicking the popups' buttons and running frames until the
 * loader is done. The first test rides through three levels and checks the active scene, the level
 * counter, the analytics events and the saved progress; the second fails the first level and
 * restarts it. Both load the boot scene and wait for the loader before they touch a level, since
 * the boot scene itself leads on to one.
 */
#include "engine/assets/scene_manager.h"
#include "engine/scene/scene.h"
#include "engine/services/analytics_event.h"
#include "engine/ui/button.h"
#include "game/levels/custom_scene_manager.h"
#include "game/levels/prototype_utils.h"
#include "tests/game/support/level_end_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoGame::UI {
namespace {

using Engine::AnalyticsEvent;
using Game::CustomSceneManager;

/// The game from its boot scene through the fixture's three end levels, each ridden into its finish,
/// left through its completion popup's continue button and the loader.
class LevelRunTest : public Testing::LevelEndTest {
  protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->path(); }
    // Gives the loader at most ten frames, so a load that never ends fails the assertion instead
    // of hanging the test. ASSERT_FALSE leaves only this helper: the calling test goes on, and its
    // next check of the scene or counter has to catch the failure.
    void RunUntilLoaded() {
        for (int frame = 0; frame < 10 && CustomSceneManager::isLoading(); ++frame) {
            driver_.RunFrame();
        }
        ASSERT_FALSE(CustomSceneManager::isLoading());
    }
    static Engine::Ref<Engine::Button> ContinueButton() {
        return Object("/Level Complete Popup/Continue")->GetBehaviour<Engine::Button>();
    }
};

TEST_F(LevelRunTest, ThreeLevelsInARowThroughTheirCompletionPopupsAndTheLoader) {
    Load("scenes/end_boot");
    RunUntilLoaded();
    // Indexed by the level counter: the fourth entry repeats the first, because counter 3 plays
    // the first of three levels again.
    const std::vector<std::string> scenes = {"scenes/end_level_1", "scenes/end_level_2", "scenes/end_level_3",
                                             "scenes/end_level_1"};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(ActiveScene(), scenes[level]);
        ASSERT_EQ(CustomSceneManager::currentLevel, level);
        // The ride needs no input; 200 frames is the limit for reaching the finish and showing the
        // popup.
        for (int frame = 0; frame < 200 && Shown(CompletePopup) == 0; ++frame) {
            driver_.RunFrame();
        }
        ASSERT_EQ(Shown(CompletePopup), 1) << "the ride reached the finish";

        // A double click, and a third click while the loading screen comes up: one level further.
        ContinueButton()->Click();
        // Both clicks land before a frame runs, so they must count as one. The button is looked up
        // again for each click rather than kept across levels, where its scene is replaced.
        ContinueButton()->Click();
        driver_.RunFrame();
        ASSERT_TRUE(CustomSceneManager::isLoading());
        ContinueButton()->Click();
        driver_.RunFrame();
        RunUntilLoaded();
        EXPECT_EQ(CustomSceneManager::currentLevel, level + 1);
    }
    // Past the end of a short list the levels come round again.
    EXPECT_EQ(ActiveScene(), scenes[3]);

    // Seven events in play order: a start and a successful finish for levels 0 to 2, then the
    // start of level 3. The counter in the events does not wrap, although the scene does.
    std::vector<AnalyticsEvent> expected;
    for (int level = 0; level < 3; ++level) {
        expected.push_back({AnalyticsEvent::Kind::GameStarted, false, 0.0f, std::to_string(level)});
        expected.push_back({AnalyticsEvent::Kind::GameFinished, true, 0.0f, std::to_string(level)});
    }
    expected.push_back({AnalyticsEvent::Kind::GameStarted, false, 0.0f, "3"});
    EXPECT_EQ(analytics->events(), expected);
    EXPECT_EQ(SavedProgress(), 3);
}

TEST_F(LevelRunTest, AFailedLevelsRestartButtonPlaysItAgain) {
    Load("scenes/end_boot");
    RunUntilLoaded();
    // The failure is set by hand, flag first and then the call, so the test does not depend on a
    // ride that goes wrong.
    State().levelFailed = true;
    PrototypeUtils::LevelFailed(World(), 0.0f);
    driver_.RunFrame();
    ASSERT_EQ(Shown(FailedPopup), 1);
    Object("/Level Failed Popup/Restart")->GetBehaviour<Engine::Button>()->Click();
    driver_.RunFrame();
    RunUntilLoaded();
    EXPECT_EQ(ActiveScene(), "scenes/end_level_1");
    // Unlike the continue button, a restart leaves the counter where it was.
    EXPECT_EQ(CustomSceneManager::currentLevel, 0);
    EXPECT_EQ(Shown(FailedPopup), 0);
}

}  // namespace
}  // namespace ZeltoGame::UI
