#pragma once

// What the window program's screenshot tests share: running it on a virtual display and reading the
// PNG it writes.

#include "tests/app/program_run.h"
#include "tests/app/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Zelto::App::Testing {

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
    /// The window program run with `arguments`, its frame `frames` (at 1/60 s a frame) written to png(),
    /// with a data directory of the test's own (so the boot scene starts at the first level).
    [[nodiscard]] Outcome Screenshot(const std::string& arguments, int frames) const {
        return RunOnVirtualDisplay(ZELTO_DELIVERY_PROGRAM, arguments + " --screenshot " + Quoted(png()) +
                                                               " --frames " + std::to_string(frames) +
                                                               " --data-dir " + Quoted(directory_ / "data"));
    }

    std::filesystem::path directory_;
};

}  // namespace Zelto::App::Testing
