// A whole level played headless by the bot, as `delivery-headless` plays it: every system of the
// level, physics, the interface and the bot's own reading of the world, from the boot scene to the
// level's end. Reports the time per frame over every frame of the run (the boot and the level's load
// included): its mean (ms_per_frame, and the frames per second it makes), median (a frame of play),
// 99th percentile and maximum; the frames in which a scene was loaded (their count and the longest),
// the frames over 2 ms, and the process's peak resident memory. The first level and the last of the
// list, the longest and fullest.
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
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "game/levels/custom_scene_manager.h"
#include "lib/data/data_manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
        const double seconds = std::chrono::duration<double>(now - last_).count();
        frames.push_back(seconds);
        // A load ends in the frame that makes its scene the active one.
        const Engine::Ref<Engine::Scene> active = Engine::SceneGraph::ActiveScene();
        const std::int32_t id = active ? active->instanceId() : 0;
        if (id != activeScene_) {
            loadFrames.push_back(seconds);
            activeScene_ = id;
        }
        last_ = now;
        runner_.Present();
    }
    void SaveScreenshot(const std::filesystem::path& file) override { runner_.SaveScreenshot(file); }
    double Now() override { return runner_.Now(); }

    /// Seconds per frame, in frame order.
    std::vector<double> frames;
    /// Seconds of the frames in which another scene became the active one.
    std::vector<double> loadFrames;

  private:
    Zelto::App::BotRunner& runner_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    /// The active scene's instance id when the last frame ended.
    std::int32_t activeScene_ = 0;
};

/// The frame at `fraction` (0 to 1) of `frames` sorted; reorders `frames`.
double Quantile(std::vector<double>& frames, double fraction) {
    const auto at = static_cast<std::ptrdiff_t>(fraction * static_cast<double>(frames.size() - 1));
    std::nth_element(frames.begin(), frames.begin() + at, frames.end());
    return frames[static_cast<std::size_t>(at)];
}

constexpr double SlowFrameSeconds = 0.002;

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
    std::vector<double> loadFrames;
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
        loadFrames.insert(loadFrames.end(), host.loadFrames.begin(), host.loadFrames.end());
        state.SetLabel(runner.records().front().scene);
    }
    if (!frames.empty()) {
        const double seconds = std::accumulate(frames.begin(), frames.end(), 0.0);
        state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(frames.size());
        state.counters["frames_per_second"] = static_cast<double>(frames.size()) / seconds;
        state.counters["slow_frames"] = static_cast<double>(
            std::ranges::count_if(frames, [](double frame) { return frame > SlowFrameSeconds; }));
        state.counters["max_ms"] = *std::ranges::max_element(frames) * 1000.0;
        state.counters["p99_ms"] = Quantile(frames, 0.99) * 1000.0;
        state.counters["median_ms_per_frame"] = Quantile(frames, 0.5) * 1000.0;
    }
    if (!loadFrames.empty()) {
        state.counters["load_frames"] = static_cast<double>(loadFrames.size());
        state.counters["load_frame_max_ms"] = *std::ranges::max_element(loadFrames) * 1000.0;
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(PlayLevel)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
