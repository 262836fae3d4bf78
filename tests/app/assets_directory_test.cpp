// The assets directory the programs read from: a path that cannot be one (a directory without the boot
// scene among them) is named before anything is read, and a file below it that is no file or is too
// large is named, by the path read, when it is read, without waiting on it.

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

// The path of the window program, given by the build as a macro. The tests start it as a process
// of its own, so they see its exit status and output as a user would.
const fs::path Delivery = ZELTO_DELIVERY_PROGRAM;

/// A path given to --assets, relative to the test's directory, and why it cannot be the assets
/// directory.
struct BadDirectory {
    // Serves twice: joined to the test's directory for the direct check, and passed as it stands
    // to --assets by a program started in that directory.
    const char* name;
    const char* problem;
};

// Lays out good and bad candidates for an assets directory in a temporary directory, made anew for
// each test. Each table of bad paths is checked twice, through AssetsDirectory::Problem and
// through the program's own output, so the two cannot drift apart unnoticed.
class AssetsDirectoryTest : public ::testing::Test {
  protected:
    AssetsDirectoryTest() {
        fs::create_directory(At("empty"));
        fs::create_directories(At("assets") / "scenes");
        std::ofstream(At("assets") / "scenes" / "boot.json") << "{}";
        std::ofstream(At("file")) << "{}";
        // The target is never created, so the link itself exists but following it finds nothing.
        fs::create_symlink(At("nowhere"), At("dangling"));
        fs::create_symlink(At("assets"), At("linked"));
        // Beside the assets, as a build directory is.
        fs::create_directories(At("build") / "app");
        // The file and the directory beside it keep "build" from being reported as empty; it has
        // to fail for want of a boot scene.
        std::ofstream(At("build") / "CMakeCache.txt") << "CMAKE_BUILD_TYPE:STRING=Release\n";
        // Has a scenes directory, but with another scene in it, so the presence of "scenes" alone
        // must not be enough.
        fs::create_directories(At("other") / "scenes");
        std::ofstream(At("other") / "scenes" / "level.json") << "{}";
        std::ofstream(At("other") / "readme.txt") << "notes\n";
        fs::create_directory(At("flat"));
        // Here "scenes" is a regular file, so nothing can be looked up below it. The expected
        // answer is still the missing boot scene.
        std::ofstream(At("flat") / "scenes") << "{}";
        // The inner file is written before the permissions are taken away, since afterwards it
        // could not be created.
        const auto shut = [this](const std::string& name, fs::perms perms) {
            fs::create_directory(At(name));
            std::ofstream(At(name) / "inside") << "{}";
            fs::permissions(At(name), perms);
        };
        // On a directory, execute permission allows reaching entries by name and read permission
        // allows listing them. These three have neither, only the first and only the second.
        shut("closed", fs::perms::none);
        shut("unlisted", fs::perms::owner_exec);
        shut("unsearched", fs::perms::owner_read);
        // The outer directory stays open and only "scenes" is shut, so the failure comes at the
        // lookup of the boot scene and not at the directory itself.
        fs::create_directories(At("sealed") / "scenes");
        std::ofstream(At("sealed") / "scenes" / "boot.json") << "{}";
        fs::permissions(At("sealed") / "scenes", fs::perms::none);
    }
    ~AssetsDirectoryTest() override {
        // The permissions come back before `directory_` is destroyed, which happens after this
        // body; a shut directory's contents could not be deleted.
        for (const fs::path& shut :
             {At("closed"), At("unlisted"), At("unsearched"), At("sealed") / "scenes"}) {
            fs::permissions(shut, fs::perms::owner_all);
        }
    }

    [[nodiscard]] fs::path At(const std::string& name) const { return directory_.path() / name; }

    /// Paths that are no assets directory for anyone.
    static const std::vector<BadDirectory>& BadDirectories() {
        // "file/below" goes through a regular file, which the system reports as "Not a directory".
        // "." is the test's directory itself, which holds the candidates but no scenes directly
        // below it.
        static const std::vector<BadDirectory> bad = {
            {"missing", "no such directory"},
            {"dangling", "no such directory"},
            {"file", "not a directory"},
            {"file/below", "cannot look at it: Not a directory"},
            {"empty", "the directory is empty, it holds none of the game's assets"},
            {".", NoBootScene},
            {"build", NoBootScene},
            {"other", NoBootScene},
            {"flat", NoBootScene},
        };
        return bad;
    }

    void ExpectProblems(const std::vector<BadDirectory>& bad) const {
        for (const BadDirectory& row : bad) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(AssetsDirectory::Problem(At(row.name)), row.problem);
        }
    }

    /// The window program, run from the test's directory with `--assets` each of `bad`, refuses it.
    void ExpectProgramRefuses(const std::vector<BadDirectory>& bad) const {
        for (const BadDirectory& row : bad) {
            SCOPED_TRACE(row.name);
            // No display is needed: the path is looked at first.
            const Outcome outcome = RunShell("cd " + Quoted(directory_.path()) + " && env -u DISPLAY " +
                                             Quoted(Delivery) + " --assets " + Quoted(row.name));
            EXPECT_EQ(outcome.status, 1);
            // Compares the whole output, so a further line, such as a log message from work begun
            // too early, fails the test.
            EXPECT_EQ(outcome.output,
                      "delivery: --assets " + std::string(row.name) + ": " + row.problem + "\n");
        }
    }

    static constexpr const char* NoBootScene =
        "it holds no boot scene (scenes/boot.json), so it is not the game's assets directory";

    // Constructed before the constructor's body runs, which already builds paths from it through
    // At.
    ZeltoLib::Testing::TempDirectory directory_;
};

TEST_F(AssetsDirectoryTest, APathThatCannotHoldTheAssetsSaysWhy) {
    ExpectProblems(BadDirectories());
    // The same answer is expected for the directory and for a symbolic link to it, so links are
    // followed.
    EXPECT_EQ(AssetsDirectory::Problem(At("assets")), "");
    EXPECT_EQ(AssetsDirectory::Problem(At("linked")), "");
}

TEST_F(AssetsDirectoryTest, TheWindowProgramNamesABadAssetsPathBeforeReadingAnything) {
    ExpectProgramRefuses(BadDirectories());
}

TEST_F(AssetsDirectoryTest, ADirectoryThatCannotBeSearchedOrReadIsRefusedNamingIt) {
    // The superuser passes the permission checks, so none of the expected refusals would occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, where every directory can be searched and read";
    }
    // The order of the checks shows here: "closed" can be neither searched nor read and reports
    // the search. "unlisted" passes that and fails on reading, and "sealed" passes both and fails
    // at the boot scene.
    const std::vector<BadDirectory> shut = {
        {"closed", "cannot search the directory: Permission denied"},
        {"unsearched", "cannot search the directory: Permission denied"},
        {"unlisted", "cannot read the directory: Permission denied"},
        {"sealed", "cannot look at scenes/boot.json: Permission denied"},
    };
    ExpectProblems(shut);
    ExpectProgramRefuses(shut);
}

// Gives each test its own copy of the shipped assets, so that it can damage files and run the real
// program on them.
class AssetFilesTest : public Testing::ScreenshotTest {
  protected:
    AssetFilesTest() : ScreenshotTest("zelto-asset-files") {}

    void SetUp() override {
        ScreenshotTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it is asked for here before the
        // copy is made.
        if (!IsSkipped()) {
            fs::copy(ZELTO_SHIPPED_ASSETS_DIR, assets(), fs::copy_options::recursive);
        }
    }

    [[nodiscard]] fs::path assets() const { return directory_ / "assets"; }

    /// The window program on the assets copy for three frames, ended after a minute if it waits.
    [[nodiscard]] Outcome RunThreeFrames(const std::string& arguments) const {
        // timeout exits with 124 when it has to end the program, so a hang does not pass for the
        // expected status 1. xvfb-run -a picks a free display number.
        return Testing::RunWindowCommand("xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                         Testing::WindowEnvironment() + " timeout 60 " + Quoted(Delivery) +
                                         " --assets " + Quoted(assets()) + " --data-dir " +
                                         Quoted(directory_ / "data") + " --frames 3 " + arguments);
    }
};

TEST_F(AssetFilesTest, ABootSceneThatIsAFifoStopsTheProgramWithAnErrorNamingIt) {
    fs::remove(assets() / "scenes" / "boot.json");
    // Opening a FIFO for reading normally blocks until a writer opens it, and none does here, so a
    // program that simply opened it would hang. The regular file had to go first, as mkfifo fails
    // on an existing path.
    ASSERT_EQ(::mkfifo((assets() / "scenes" / "boot.json").c_str(), 0600), 0);

    const Outcome outcome = RunThreeFrames("");

    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("delivery: no scene \"scenes/boot\": " + assets().string() +
                                          "/scenes/boot.json: it is a FIFO, not a file\n"));
}

TEST_F(AssetFilesTest, ClipFilesPastTheBoundEndTheRunWithAnErrorNamingOne) {
    for (const fs::directory_entry& clip : fs::directory_iterator(assets() / "clips")) {
        // One byte past the bound is the smallest size to be refused. All clips are enlarged, so
        // the test does not depend on which one the level loads first.
        fs::resize_file(clip.path(), Engine::Resources::MostFileBytes + 1);
    }

    const Outcome outcome = RunThreeFrames("--scene scenes/levels/level_01");

    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(outcome.output,
                HasSubstr("[error] SceneManager: cannot load scene \"scenes/levels/level_01\": " +
                          assets().string() + "/clips/"));
    // Checked apart from the start of the message because the clip's name between them is left
    // open. The bound is 16 * 1024 * 1024 bytes.
    EXPECT_THAT(outcome.output, HasSubstr(".json: it is larger than 16777216 bytes\n"));
}

}  // namespace
}  // namespace Zelto::App
