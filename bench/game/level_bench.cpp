// A whole level played headless by the bot, as `delivery-headless` plays it: every system of the
// level, physics, the interface and the bot's own reading of the world, from the boot scene to the
// level's end. Reports the mean time per frame of simulated play (and the frames per second it
// makes), and the process's peak resident memory. The first level and the last of the list, the
// longest and fullest.
#include "app/bot_runner.h"
#include "app/engine_setup.h"
#include "app/frame_loop_driver.h"
#include "app/headless_options.h"
#include "app/options.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "game/scenes/custom_scene_manager.h"
#include "lib/data/data_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void PlayLevel(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "zelto-level-bench";
    std::filesystem::create_directories(data);
    Engine::Files::SetPersistentDataPath(data);
    Engine::Log::SetSink([](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Error) {
            throw std::runtime_error(std::string(message));
        }
    });
    Zelto::App::InstallEngineModules();
    Engine::Screen::SetSize(Zelto::App::Options::DefaultWidth, Zelto::App::Options::DefaultHeight);

    Zelto::App::HeadlessOptions options;
    options.bot = true;
    options.levels = 1;
    options.from = static_cast<int>(state.range(0));
    const Zelto::App::Options frameOptions;
    long long frames = 0;
    double seconds = 0.0;
    while (state.KeepRunning()) {
        ZeltoLib::DataManagement::DataManager::Load();
        ZeltoLib::DataManagement::DataManager::SetInt(Game::CustomSceneManager::LastUnlockedLevelKey,
                                                      options.from);
        ZeltoLib::DataManagement::DataManager::Save();
        std::ostringstream lines;
        Zelto::App::BotRunner runner(options, lines);
        const auto start = std::chrono::steady_clock::now();
        Zelto::App::FrameLoopDriver(frameOptions, runner).Run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!runner.allCompleted()) {
            state.SkipWithError(("the bot did not complete the level: " + lines.str()).c_str());
            break;
        }
        frames += runner.records().front().frames;
        state.SetLabel(runner.records().front().scene);
    }
    if (frames > 0) {
        state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(frames);
        state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(PlayLevel)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
