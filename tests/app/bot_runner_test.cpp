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
#include "game/scenes/custom_scene_manager.h"
#include "lib/data/data_manager.h"
#include "tests/lib/temp_directory.h"
#include "tests/support/test_resets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace Zelto::App {
namespace {

const bool registered = TestSupport::ResetBeforeEachTest([] {
    Engine::Files::ResetForTests();
    Engine::Screen::ResetForTests();
    ZeltoLib::DataManagement::DataManager::ResetForTests();
    Game::CustomSceneManager::ResetForTests();
});

TEST(BotRunner, AnErrorLoggedEndsTheRunAfterTheLevelsReportedSoFar) {
    // The shipped game with a level list whose second level is not there.
    const ZeltoLib::Testing::TempDirectory assets;
    const ZeltoLib::Testing::TempDirectory data;
    std::filesystem::copy(ZELTO_SHIPPED_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    assets.Write(
        "DefLevelList.json",
        R"({ "levels": [ { "scenePath": "scenes/levels/level_01" }, { "scenePath": "scenes/levels/gone" } ] })");
    InstallEngineModules();
    Engine::Resources::SetRoot(assets.path().string());
    Engine::Files::SetPersistentDataPath(data.path());
    Engine::Analytics::SetSink(std::make_unique<Engine::AnalyticsRecorder>());
    Engine::Screen::SetSize(Options::DefaultWidth, Options::DefaultHeight);

    HeadlessOptions options;
    options.bot = true;
    options.levels = 3;
    std::ostringstream lines;
    BotRunner runner(options, lines);
    const Engine::LogCapture log;
    FrameLoopDriver(Options{}, runner).Run();

    ASSERT_EQ(runner.records().size(), 1u) << lines.str();
    EXPECT_EQ(runner.records().front().result, BotRunner::Result::Completed);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ::testing::ElementsAre(::testing::HasSubstr("scenes/levels/gone")));
    EXPECT_THAT(lines.str(),
                ::testing::EndsWith("\n1 level from level 0, seed 0: 1 completed, 0 failed, 0 unfinished; "
                                    "3 hits, 0 misses; 733 frames, 12.22 s of play\n"));
}

}  // namespace
}  // namespace Zelto::App
