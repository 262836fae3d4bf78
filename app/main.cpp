// The desktop program: the game in a window, the mouse as the finger (see Options::Usage).

#include "app/assets_directory.h"
#include "app/data_directory_lock.h"
#include "app/desktop_host.h"
#include "app/engine_setup.h"
#include "app/frame_loop_driver.h"
#include "app/options.h"
#include "app/program_main.h"
#include "app/render_quality.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/gl/draw_quality.h"
#include "engine/gl/gl_backend.h"
#include "engine/gl/gl_window.h"
#include "engine/input/screen.h"
#include "engine/render/graphics.h"
#include "game/levels/custom_scene_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The OpenGL backend installed while it lives, so its GL objects go while the window's context does.
class InstalledBackend {
  public:
    explicit InstalledBackend(const Engine::GlBackendSettings& settings) {
        auto backend = std::make_unique<Engine::GlBackend>(settings);
        backend_ = backend.get();
        Engine::Graphics::SetBackend(std::move(backend));
    }
    ~InstalledBackend() { Engine::Graphics::SetBackend(nullptr); }
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;

    [[nodiscard]] Engine::GlBackend& backend() const noexcept { return *backend_; }

  private:
    Engine::GlBackend* backend_ = nullptr;
};

/// The window the options ask for; a size it cannot show is a fault of --size.
std::unique_ptr<Engine::GlWindow> OpenWindow(const Zelto::App::Options& options) {
    const Engine::WindowSettings settings{options.width, options.height, options.sizeGiven, !options.noVsync};
    try {
        return std::make_unique<Engine::GlWindow>("Zelto Delivery", settings);
    } catch (const Engine::WindowSizeError& error) {
        if (!options.sizeGiven) {
            throw;
        }
        throw Engine::WindowSizeError("--size " + std::to_string(options.width) + "x" +
                                      std::to_string(options.height) + ": " + error.what());
    }
}

/// The settings of the steps --quality auto may step down to from `from`.
std::vector<Engine::GlBackendSettings> StepsBelow(Engine::DrawQuality from, bool debugDraw) {
    std::vector<Engine::GlBackendSettings> steps;
    for (int step = static_cast<int>(from) + 1; step <= static_cast<int>(Engine::LowestDrawQuality); ++step) {
        steps.push_back(Engine::SettingsAt(static_cast<Engine::DrawQuality>(step), debugDraw));
    }
    return steps;
}

int Run(const Zelto::App::Options& options) {
    if (!options.dataDir.empty()) {
        Engine::Files::SetPersistentDataPath(options.dataDir);
    }
    if (!options.assetsDir.empty()) {
        // Messages name the files read there, not the project's assets/.
        Engine::Resources::SetRoot(options.assetsDir, options.assetsDir);
    }
    Zelto::App::AssetsDirectory::Check(Engine::Resources::root(), !options.assetsDir.empty());
    Zelto::App::InstallEngineModules();
    Zelto::App::FrameLoopDriver::CheckScene(options.scene);
    const std::unique_ptr<Engine::GlWindow> window = OpenWindow(options);
    // Taken once a window shows, before the save data is first read.
    const Zelto::App::DataDirectoryLock lock;
    Engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    Engine::Screen::SetDpi(window->dpi());
    // Gizmos are gathered only when they are drawn; debug lines are in every frame either way.
    Engine::Graphics::SetDrawGizmos(options.debugDraw);
    Zelto::App::RenderQuality quality(options.quality, window->renderer(), window->refreshRate());
    Engine::Log::Info(quality.choice());
    const InstalledBackend installed(Engine::SettingsAt(quality.current(), options.debugDraw));
    // What the steps down first draw with is made once the loading screen shows, behind it, rather
    // than in the frame of the step.
    const std::vector<Engine::GlBackendSettings> later =
        options.quality == Zelto::App::Options::Quality::Auto
            ? StepsBelow(quality.current(), options.debugDraw)
            : std::vector<Engine::GlBackendSettings>();
    bool warmedUp = later.empty();
    Zelto::App::DesktopHost host(*window, [&](double now) {
        if (const std::optional<std::string> stepped = quality.Presented(now)) {
            Engine::Log::Info(*stepped);
            installed.backend().Apply(Engine::SettingsAt(quality.current(), options.debugDraw));
        }
        if (!warmedUp && Game::CustomSceneManager::isLoading()) {
            warmedUp = true;
            installed.backend().WarmUp(Engine::Graphics::lastFrame(), later);
        }
    });
    Zelto::App::FrameLoopDriver(options, host).Run();
    return Zelto::App::StatusAfterLoggedErrors("delivery", 0);
}

}  // namespace

int main(int argc, char** argv) {
    return Zelto::App::ProgramMain<Zelto::App::Options>("delivery", argc, argv, &Run);
}
