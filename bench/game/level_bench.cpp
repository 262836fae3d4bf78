// A whole level played headless by the bot, as `delivery-headless` plays it: every system of the
// level, physics, the interface and the bot's own reading of the world, from the boot scene to the
// level's end. Reports the time per frame over every frame of the run (the boot and the level's load
// included: ms_per_frame, and the frames per second it makes) and its median (a frame of play), and
// the process's peak resident memory. The first level and the last of the list, the longest and
// fullest.
#include "app/app_event.h"
#include "app/bot_runner.h"
#include "app/engine_setup.h"
#include "app/frame_host.h"
#include "app/frame_loop_driver.h"
#include "app/headless_options.h"
#include "app/options.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "game/scenes/custom_scene_manager.h"
#include "lib/data/data_manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

/// The runner's host, timing each frame from one present to the next.
class TimedHost final : public Zelto::App::FrameHost {
  public:
    explicit TimedHost(Zelto::App::BotRunner& runner) : runner_(runner) {}

    std::vector<Zelto::App::AppEvent> PollEvents() override { return runner_.PollEvents(); }
    void Present() override {
        const auto now = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double>(now - last_).count());
        last_ = now;
        runner_.Present();
    }
    void SaveScreenshot(const std::filesystem::path& file) override { runner_.SaveScreenshot(file); }
    double Now() override { return runner_.Now(); }

    /// Seconds per frame, in frame order.
    std::vector<double> frames;

  private:
    Zelto::App::BotRunner& runner_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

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
    std::vector<double> frames;
    while (state.KeepRunning()) {
        ZeltoLib::DataManagement::DataManager::Load();
        ZeltoLib::DataManagement::DataManager::SetInt(Game::CustomSceneManager::LastUnlockedLevelKey,
                                                      *options.from);
        ZeltoLib::DataManagement::DataManager::Save();
        std::ostringstream lines;
        Zelto::App::BotRunner runner(options, lines);
        TimedHost host(runner);
        Zelto::App::FrameLoopDriver(frameOptions, host).Run();
        if (!runner.allCompleted()) {
            state.SkipWithError(("the bot did not complete the level: " + lines.str()).c_str());
            break;
        }
        frames.insert(frames.end(), host.frames.begin(), host.frames.end());
        state.SetLabel(runner.records().front().scene);
    }
    if (!frames.empty()) {
        const double seconds = std::accumulate(frames.begin(), frames.end(), 0.0);
        state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(frames.size());
        state.counters["frames_per_second"] = static_cast<double>(frames.size()) / seconds;
        std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2),
                         frames.end());
        state.counters["median_ms_per_frame"] = frames[frames.size() / 2] * 1000.0;
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(PlayLevel)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
