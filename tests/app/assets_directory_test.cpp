// The assets directory the programs read from: a path that cannot be one is named before anything is
// read, and a file below it that is no file or is too large is named when it is read, without waiting
// on it.

#include "app/assets_directory.h"

#include "engine/assets/resources.h"
#include "tests/app/program_run.h"
#include "tests/app/window_screenshot.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Zelto::App {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Testing::Outcome;
using Testing::Quoted;
using Testing::RunShell;

const fs::path Delivery = ZELTO_DELIVERY_PROGRAM;

struct BadDirectory {
    const char* name;
    const char* problem;
    /// Whether root, who may read every directory, sees the problem too.
    bool asRoot = true;
};

class AssetsDirectoryTest : public ::testing::Test {
  protected:
    AssetsDirectoryTest() {
        fs::create_directory(At("empty"));
        fs::create_directories(At("assets") / "scenes");
        std::ofstream(At("assets") / "scenes" / "boot.json") << "{}";
        std::ofstream(At("file")) << "{}";
        fs::create_symlink(At("nowhere"), At("dangling"));
        fs::create_symlink(At("assets"), At("linked"));
        fs::create_directory(At("closed"));
        std::ofstream(At("closed") / "inside") << "{}";
        fs::permissions(At("closed"), fs::perms::none);
        fs::create_directory(At("unlisted"));
        std::ofstream(At("unlisted") / "inside") << "{}";
        fs::permissions(At("unlisted"), fs::perms::owner_exec);
    }
    ~AssetsDirectoryTest() override {
        fs::permissions(At("closed"), fs::perms::owner_all);
        fs::permissions(At("unlisted"), fs::perms::owner_all);
    }

    [[nodiscard]] fs::path At(const std::string& name) const { return directory_.path() / name; }

    static const std::vector<BadDirectory>& BadDirectories() {
        static const std::vector<BadDirectory> bad = {
            {"missing", "no such directory"},
            {"dangling", "no such directory"},
            {"file", "not a directory"},
            {"file/below", "cannot look at it: Not a directory"},
            {"empty", "the directory is empty, it holds none of the game's assets"},
            {"closed", "cannot read the directory: Permission denied", false},
            {"unlisted", "cannot read the directory: Permission denied", false},
        };
        return bad;
    }

    ZeltoLib::Testing::TempDirectory directory_;
};

TEST_F(AssetsDirectoryTest, APathThatCannotHoldTheAssetsSaysWhy) {
    const bool root = ::geteuid() == 0;
    for (const BadDirectory& bad : BadDirectories()) {
        SCOPED_TRACE(bad.name);
        EXPECT_EQ(AssetsDirectory::Problem(At(bad.name)), root && !bad.asRoot ? "" : bad.problem);
    }
    EXPECT_EQ(AssetsDirectory::Problem(At("assets")), "");
    EXPECT_EQ(AssetsDirectory::Problem(At("linked")), "");
}

TEST_F(AssetsDirectoryTest, TheWindowProgramNamesABadAssetsPathBeforeReadingAnything) {
    const bool root = ::geteuid() == 0;
    for (const BadDirectory& bad : BadDirectories()) {
        if (root && !bad.asRoot) {
            continue;
        }
        SCOPED_TRACE(bad.name);
        // No display is needed: the path is looked at first.
        const Outcome outcome =
            RunShell("env -u DISPLAY " + Quoted(Delivery) + " --assets " + Quoted(At(bad.name)));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.output, "delivery: --assets " + At(bad.name).string() + ": " + bad.problem + "\n");
    }
}

class AssetFilesTest : public Testing::ScreenshotTest {
  protected:
    AssetFilesTest() : ScreenshotTest("zelto-asset-files") {}

    void SetUp() override {
        ScreenshotTest::SetUp();
        if (!IsSkipped()) {
            fs::copy(ZELTO_SHIPPED_ASSETS_DIR, assets(), fs::copy_options::recursive);
        }
    }

    [[nodiscard]] fs::path assets() const { return directory_ / "assets"; }

    /// The window program on the assets copy for three frames, ended after a minute if it waits.
    [[nodiscard]] Outcome RunThreeFrames(const std::string& arguments) const {
        return Testing::RunWindowCommand("xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                         Testing::WindowEnvironment() + " timeout 60 " + Quoted(Delivery) +
                                         " --assets " + Quoted(assets()) + " --data-dir " +
                                         Quoted(directory_ / "data") + " --frames 3 " + arguments);
    }
};

TEST_F(AssetFilesTest, ABootSceneThatIsAFifoStopsTheProgramWithAnErrorNamingIt) {
    fs::remove(assets() / "scenes" / "boot.json");
    ASSERT_EQ(::mkfifo((assets() / "scenes" / "boot.json").c_str(), 0600), 0);

    const Outcome outcome = RunThreeFrames("");

    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("delivery: no scene \"scenes/boot\": "
                                          "assets/scenes/boot.json: it is a FIFO, not a file\n"));
}

TEST_F(AssetFilesTest, ClipFilesPastTheBoundEndTheRunWithAnErrorNamingOne) {
    for (const fs::directory_entry& clip : fs::directory_iterator(assets() / "clips")) {
        fs::resize_file(clip.path(), Engine::Resources::MostFileBytes + 1);
    }

    const Outcome outcome = RunThreeFrames("--scene scenes/levels/level_01");

    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(outcome.output,
                HasSubstr("[error] SceneManager: cannot load scene \"scenes/levels/level_01\": "
                          "assets/clips/"));
    EXPECT_THAT(outcome.output, HasSubstr(".json: it is larger than 16777216 bytes\n"));
}

}  // namespace
}  // namespace Zelto::App
