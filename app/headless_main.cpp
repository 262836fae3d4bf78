// The game without a window: a bot plays levels and reports them (see HeadlessOptions::Usage).

#include "app/assets_directory.h"
#include "app/bot_runner.h"
#include "app/data_directory_lock.h"
#include "app/engine_setup.h"
#include "app/frame_loop_driver.h"
#include "app/frame_report.h"
#include "app/headless_options.h"
#include "app/options.h"
#include "app/program_main.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_profile.h"
#include "game/levels/custom_scene_manager.h"
#include "lib/data/data_manager.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

/// A directory of the run's own under the system's temporary directory, removed with what is in it.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string;
        // afterwards it holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "zelto-headless-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "cannot make a temporary data directory");
        }
        // Reached only on success: when the constructor throws, the destructor does not run and
        // nothing is removed.
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        // The overload with an error code does not throw for file system errors, which must not
        // leave a destructor; what cannot be deleted stays behind without a message.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same directory a second time, possibly while the other still uses
    // it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
};

int Run(const Zelto::App::HeadlessOptions& options) {
    // The plan only reads the installed modules, so it needs no assets, data directory or level.
    if (options.framePlan) {
        Zelto::App::InstallEngineModules();
        std::cout << Zelto::App::FrameReport::Plan();
        return 0;
    }
    Zelto::App::AssetsDirectory::Check(Engine::Resources::root(), false);
    // Declared before the lock, so it is destroyed after it: the directory is removed only once
    // the lock is released.
    std::optional<TemporaryDirectory> temporary;
    if (options.dataDir.empty()) {
        temporary.emplace();
    }
    // Must come before the lock, which locks the directory set here.
    Engine::Files::SetPersistentDataPath(temporary ? temporary->path() : options.dataDir);
    const Zelto::App::DataDirectoryLock lock;
    Zelto::App::InstallEngineModules();
    Engine::Screen::SetSize(Zelto::App::Options::DefaultWidth, Zelto::App::Options::DefaultHeight);

    // The boot scene starts at the stored progress: store the level asked for.
    if (options.from) {
        // Loaded first because a save writes the whole data, and only this one value is meant to
        // change.
        ZeltoLib::DataManagement::DataManager::Load();
        ZeltoLib::DataManagement::DataManager::SetInt(Game::CustomSceneManager::LastUnlockedLevelKey,
                                                      *options.from);
        ZeltoLib::DataManagement::DataManager::Save();
    }

    Zelto::App::Options frameOptions;
    Zelto::App::FrameLoopDriver::CheckScene(frameOptions.scene);
    Zelto::App::BotRunner runner(options, std::cout);
    if (options.profile) {
        // Started after the setup, so that only the run itself is timed.
        Engine::FrameProfile::Start();
    }
    // The driver keeps references to the options and the runner, so both have to outlive this
    // call.
    Zelto::App::FrameLoopDriver(frameOptions, runner).Run();
    if (options.profile) {
        Engine::FrameProfile::Stop();
        std::cout << Zelto::App::FrameReport::Profile() << std::flush;
    }

    // Logged errors outrank the levels' results: a run that completed every level still returns 1
    // after a single error.
    if (const int errors = Engine::Log::Count(Engine::LogLevel::Error); errors > 0) {
        std::cerr << "delivery-headless: " << errors << (errors == 1 ? " error was" : " errors were")
                  << " logged\n";
        return 1;
    }
    return runner.allCompleted() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    return Zelto::App::ProgramMain<Zelto::App::HeadlessOptions>("delivery-headless", argc, argv, &Run);
}
