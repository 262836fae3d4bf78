#pragma once

// What the window program's screenshot tests share: running it on a virtual display and reading the
// PNG it writes, and playing the fixture scenes of tests/fixtures/window/looks over the shipped assets.

#include "tests/app/program_run.h"
#include "tests/app/virtual_display.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Zelto::App::Testing {

using Rgb = std::array<int, 3>;

/// A region of a screenshot, from the top left, the edges included.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

/// A test of the window program's screenshots: skipped without a virtual display; a directory of its
/// own (under the system's temporary one, named `prefix` and the process) for the picture and the data
/// directory, removed at the end.
class ScreenshotTest : public ::testing::Test {
  protected:
    explicit ScreenshotTest(const std::string& prefix)
        : directory_(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {}

    void SetUp() override {
        if (const std::optional<std::string> missing = NoVirtualDisplay()) {
            GTEST_SKIP() << *missing;
        }
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    [[nodiscard]] std::filesystem::path png() const { return directory_ / "shot.png"; }
    /// The window program run with `arguments` on a virtual display of `screen`, with a data directory
    /// of the test's own: the boot scene starts at the first level, and the run never meets the lock of
    /// another on the default one (another test's, another checkout's), which would end it at once.
    [[nodiscard]] Outcome RunProgram(const std::string& arguments,
                                     const std::string& screen = "1280x1024") const {
        return RunOnVirtualDisplay(ZELTO_DELIVERY_PROGRAM,
                                   arguments + " --data-dir " + Quoted(directory_ / "data"), screen);
    }
    /// The window program run with `arguments`, its frame `frames` (at 1/60 s a frame) written to png().
    [[nodiscard]] Outcome Screenshot(const std::string& arguments, int frames) const {
        return RunProgram(arguments + " --screenshot " + Quoted(png()) + " --frames " +
                          std::to_string(frames));
    }

    std::filesystem::path directory_;
};

/// A screenshot test of the fixture scenes under tests/fixtures/window/looks, played over a copy of the
/// shipped assets (assets(), which a test may change) with the scenes copied in as looks/.
class LooksScreenshotTest : public ScreenshotTest {
  protected:
    using ScreenshotTest::ScreenshotTest;

    void SetUp() override {
        ScreenshotTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::filesystem::copy(ZELTO_SHIPPED_ASSETS_DIR, assets(), std::filesystem::copy_options::recursive);
        std::filesystem::copy(ZELTO_FIXTURES_DIR "/window/looks", assets() / "looks",
                              std::filesystem::copy_options::recursive);
    }

    [[nodiscard]] std::filesystem::path assets() const { return directory_ / "assets"; }

    /// The window program run to the screenshot of frame `frames` of the fixture scene `scene` (under
    /// looks/), the scene loaded in the first, with the program's `options` besides.
    [[nodiscard]] Outcome Look(const std::string& scene, int frames, const std::string& options = "") const {
        return Screenshot("--assets " + Quoted(assets()) + " --scene looks/" + scene + " " + options, frames);
    }

    /// That screenshot; nothing when the program failed or wrote no picture (the failure is reported).
    [[nodiscard]] std::optional<Picture> Shoot(const std::string& scene, int frames,
                                               const std::string& options = "") const {
        const Outcome outcome = Look(scene, frames, options);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        Picture picture(png());
        EXPECT_TRUE(picture.loaded()) << png();
        if (outcome.status != 0 || !picture.loaded()) {
            return std::nullopt;
        }
        return picture;
    }
};

}  // namespace Zelto::App::Testing
