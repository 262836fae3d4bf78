#pragma once

// Running a window program on a virtual display (xvfb-run, Mesa's software OpenGL) and reading the
// PNG files it writes, for the tests of the window program and of the drawing backend.

#include "tests/app/program_run.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Zelto::App::Testing {

/// A decoded PNG, RGB.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file)
        : pixels_(stbi_load(file.c_str(), &width_, &height_, nullptr, 3), &stbi_image_free) {}

    [[nodiscard]] bool loaded() const noexcept { return pixels_ != nullptr; }
    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    /// (x, y) from the top left.
    [[nodiscard]] std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels_;
};

inline ::testing::AssertionResult Near(std::array<int, 3> actual, std::array<int, 3> expected,
                                       int tolerance = 2) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
                   << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

/// Why no virtual display can be had here, or nothing when one can.
inline std::optional<std::string> NoVirtualDisplay() {
    if (RunShell("command -v xvfb-run").status != 0) {
        return "xvfb-run is not installed (scripts/setup installs the xvfb package)";
    }
    if (const Outcome probe = RunShell("xvfb-run -a true"); probe.status != 0) {
        return "no X server could be started with xvfb-run: " + probe.output;
    }
    return std::nullopt;
}

/// The environment of a window program on the virtual display: software OpenGL, and the leak check on
/// but for what the system's window libraries keep (scripts/lsan-system-libraries.supp). The sanitizer
/// runtime's __tls_get_addr interceptor (GCC 12's) can take a dynamic TLS block of the drivers for one
/// with an old glibc's header, by where the block happens to lie, and the leak check's tracer then
/// crashes reading it: the interceptor stays off.
inline std::string WindowEnvironment() {
    return "env LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS=suppressions=" + Quoted(ZELTO_LSAN_SUPPRESSIONS) +
           ":print_suppressions=0:intercept_tls_get_addr=0";
}

/// Runs a window program's `command` through the shell, once more when what broke down was not the
/// program: the leak checker's thread that stops the others can crash while the software renderer's
/// threads wind down, and xvfb-run itself can fail around the program (under a loaded machine it has
/// been seen to fail removing its own temporary directory, exit 5, which hides the program's status).
/// A leak the checker finds is reported as usual.
inline Outcome RunWindowCommand(const std::string& command) {
    const auto brokeDownAround = [](const Outcome& outcome) {
        return outcome.status != 0 &&
               (outcome.output.find("LeakSanitizer: Tracer caught signal") != std::string::npos ||
                outcome.output.find("xvfb-run: error:") != std::string::npos);
    };
    Outcome outcome = RunShell(command);
    for (int retry = 0; retry < 2 && brokeDownAround(outcome); ++retry) {
        outcome = RunShell(command);
    }
    return outcome;
}

/// `program` run with `arguments` on a virtual display of `screen`.
inline Outcome RunOnVirtualDisplay(const std::filesystem::path& program, const std::string& arguments,
                                   const std::string& screen = "1280x1024") {
    return RunWindowCommand("xvfb-run -a -s '-screen 0 " + screen + "x24' " + WindowEnvironment() + " " +
                            Quoted(program) + " " + arguments);
}

}  // namespace Zelto::App::Testing
