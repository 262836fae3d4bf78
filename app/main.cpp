// The desktop program: the game in a window, the mouse as the finger (see Options::Usage).

#include "app/desktop_host.h"
#include "app/engine_setup.h"
#include "app/frame_loop_driver.h"
#include "app/options.h"
#include "app/program_main.h"
#include "engine/core/files.h"
#include "engine/gl/gl_backend.h"
#include "engine/gl/gl_window.h"
#include "engine/input/screen.h"
#include "engine/render/graphics.h"

#include <memory>

namespace {

/// The OpenGL backend installed while it lives, so its GL objects go while the window's context does.
class InstalledBackend {
  public:
    InstalledBackend() { Engine::Graphics::SetBackend(std::make_unique<Engine::GlBackend>()); }
    ~InstalledBackend() { Engine::Graphics::SetBackend(nullptr); }
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;
};

int Run(const Zelto::App::Options& options) {
    if (!options.dataDir.empty()) {
        Engine::Files::SetPersistentDataPath(options.dataDir);
    }
    Zelto::App::InstallEngineModules();
    Zelto::App::FrameLoopDriver::CheckScene(options.scene);
    Engine::GlWindow window("Zelto Delivery", options.width, options.height);
    Engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
    Engine::Screen::SetDpi(window.dpi());
    const InstalledBackend backend;
    Zelto::App::DesktopHost host(window);
    Zelto::App::FrameLoopDriver(options, host).Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Zelto::App::ProgramMain<Zelto::App::Options>("delivery", argc, argv, &Run);
}
