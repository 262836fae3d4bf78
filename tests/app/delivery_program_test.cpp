// Runs the built `delivery` program: its errors without a display, and a screenshot of the showcase
// scene under a virtual X display (xvfb-run, Mesa's software OpenGL), checked pixel by pixel.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

/// Runs `command` through the shell, standard error joined to the output.
Outcome RunShell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// Built by appending, which GCC 12's optimiser does not misread as an overlapping copy.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

const std::filesystem::path Delivery = ZELTO_DELIVERY_PROGRAM;

TEST(DeliveryProgram, RefusesABadCommandLineAndAMissingSceneBeforeOpeningAWindow) {
    const Outcome badSize = RunShell(Quoted(Delivery) + " --size 540");
    EXPECT_EQ(badSize.status, 2);
    EXPECT_EQ(badSize.output,
              "delivery: --size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 540x960), got "
              "\"540\"\n"
              "Try 'delivery --help'.\n");

    // No DISPLAY: the scene is checked first, so the message is about the scene.
    const Outcome missing = RunShell("env -u DISPLAY " + Quoted(Delivery) + " --scene scenes/nowhere");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output,
              "delivery: no scene \"scenes/nowhere\": expected a file assets/scenes/nowhere.json\n");

    const Outcome help = RunShell(Quoted(Delivery) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: delivery", 0), 0u) << help.output;
}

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

::testing::AssertionResult Near(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance = 2) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
                   << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class DeliveryScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (RunShell("command -v xvfb-run").status != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs the xvfb package)";
        }
        if (const Outcome probe = RunShell("xvfb-run -a true"); probe.status != 0) {
            GTEST_SKIP() << "no X server could be started with xvfb-run: " << probe.output;
        }
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    /// The screenshot of frame `frames` of the showcase at the default size.
    Outcome Shoot(int frames) const {
        // Leak checking stays with the unit tests: the window system's libraries (D-Bus, the Mesa
        // driver, unloaded before the check) leave allocations the sanitizer cannot tell from ours.
        return RunShell(
            "xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "
            "ASAN_OPTIONS=detect_leaks=0 " +
            Quoted(Delivery) + " --scene scenes/showcase --screenshot " + Quoted(png()) + " --frames " +
            std::to_string(frames) + " --data-dir " + Quoted(directory_ / "data"));
    }
    [[nodiscard]] std::filesystem::path png() const { return directory_ / "showcase.png"; }

    std::filesystem::path directory_ =
        std::filesystem::temp_directory_path() / ("zelto-delivery-shot-" + std::to_string(::getpid()));
};

TEST_F(DeliveryScreenshot, ShowsTheShowcaseSceneAndItsInterface) {
    const Outcome outcome = Shoot(30);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded()) << png();
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);

    // The camera's background, (0.45, 0.62, 0.85), above the scene.
    const std::array<int, 3> sky = {115, 158, 217};
    EXPECT_TRUE(Near(picture.At(20, 120), sky));
    int differing = 0;
    int magenta = 0;
    int white = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::array<int, 3> p = picture.At(x, y);
            differing += Near(p, sky, 8) ? 0 : 1;
            magenta += p[0] > 150 && p[2] > 150 && p[1] < 80 ? 1 : 0;
            white += y < 90 && p[0] > 220 && p[1] > 220 && p[2] > 220 ? 1 : 0;
        }
    }
    EXPECT_GT(differing, picture.width() * picture.height() / 2)
        << "the ground, the shapes and the interface";
    EXPECT_EQ(magenta, 0) << "the cube on layer 8 is outside the camera's culling mask";
    EXPECT_GT(white, 500) << "the title's white letters in the top bar";

    // Interface quads at the canvas scale of 0.5: the green square (40, 40) to (240, 240) from the
    // bottom left, the slider's fill to 65% of its bar, the bar beyond it.
    EXPECT_TRUE(Near(picture.At(70, 890), {0, 255, 0}));
    EXPECT_TRUE(Near(picture.At(200, 892), {255, 140, 26}));
    EXPECT_TRUE(Near(picture.At(480, 892), {38, 38, 51}));
    // The top bar, (0.08, 0.1, 0.16) at 85% over the sky.
    EXPECT_TRUE(Near(picture.At(8, 8), {35, 45, 67}, 3));

    // The red cube, lit: red well above green and blue.
    const std::array<int, 3> cube = picture.At(140, 560);
    EXPECT_GT(cube[0], 100);
    EXPECT_LT(cube[1], cube[0] / 3);
    EXPECT_LT(cube[2], cube[0] / 3);
}

}  // namespace
