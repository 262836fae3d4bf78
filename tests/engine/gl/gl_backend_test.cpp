// The backend's drawing at each quality, its settings changed between frames, and a warm-up between
// them, on a virtual X display (xvfb-run, Mesa's software OpenGL): zelto_gl_backend_probe draws its
// scene and writes the frames, checked here pixel by pixel.

#include "tests/app/program_run.h"
#include "tests/app/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

using Zelto::App::Testing::Outcome;
using Zelto::App::Testing::Picture;
using Zelto::App::Testing::Quoted;

constexpr int Width = 240;
constexpr int Height = 320;
/// The ground lit by the sun, and the white square facing the camera.
constexpr int GroundGrey = 133;
constexpr int SquareWhite = 231;

/// The grey pixels of `frame` whose grey is `is`.
template <class Predicate>
int CountGrey(const Picture& frame, Predicate is) {
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const std::array<int, 3> p = frame.At(x, y);
            count += p[0] == p[1] && p[1] == p[2] && is(p[0]) ? 1 : 0;
        }
    }
    return count;
}

/// Between the ground's grey and the square's white: the square's edge blended, as smoothing or scaling
/// up leaves it (the shadows' soft edges are darker than the ground).
int Blended(const Picture& frame) {
    return CountGrey(frame, [](int grey) { return grey > GroundGrey + 6 && grey < SquareWhite - 6; });
}

int White(const Picture& frame) {
    return CountGrey(frame, [](int grey) { return grey >= SquareWhite - 6; });
}

bool Same(const Picture& a, const Picture& b) {
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

class GlBackendDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::optional<std::string> missing = Zelto::App::Testing::NoVirtualDisplay()) {
            GTEST_SKIP() << *missing;
        }
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    /// The probe's frames at `qualities`, one after another in one window.
    [[nodiscard]] std::vector<Picture> Draw(const std::string& qualities) const {
        const Outcome outcome = Zelto::App::Testing::RunOnVirtualDisplay(
            ZELTO_GL_BACKEND_PROBE, Quoted(directory_) + " " + std::to_string(Width) + "x" +
                                        std::to_string(Height) + " " + qualities);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        std::vector<Picture> frames;
        for (int i = 0; std::filesystem::exists(directory_ / ("frame-" + std::to_string(i) + ".png")); ++i) {
            frames.emplace_back(directory_ / ("frame-" + std::to_string(i) + ".png"));
            EXPECT_TRUE(frames.back().loaded() && frames.back().width() == Width &&
                        frames.back().height() == Height)
                << "frame " << i;
        }
        return frames;
    }

    const std::filesystem::path directory_ =
        std::filesystem::temp_directory_path() / ("zelto-gl-backend-" + std::to_string(::getpid()));
};

// The cube's shadow falls on the ground to its left; the ground at (200, 200) lies in the open sun.
bool Shadowed(const Picture& frame) {
    return frame.At(140, 150)[0] < frame.At(200, 200)[0] * 8 / 10;
}

TEST_F(GlBackendDrawing, EachQualityDrawsTheWholeSceneWithLessOfItsFinery) {
    const std::vector<Picture> frames = Draw("high no-shadows low three-quarter half");
    ASSERT_EQ(frames.size(), 5u);
    const Picture& high = frames[0];
    const Picture& noShadows = frames[1];
    const Picture& low = frames[2];
    EXPECT_TRUE(Shadowed(high));
    EXPECT_FALSE(Shadowed(noShadows));
    EXPECT_FALSE(Shadowed(low));
    // The white square's edges: smoothed with multisampling, hard without, soft again where the
    // scene is drawn smaller and scaled up.
    EXPECT_GT(Blended(high), 60);
    EXPECT_GT(Blended(noShadows), 60);
    EXPECT_EQ(Blended(low), 0);
    EXPECT_GT(Blended(frames[3]), 60);
    EXPECT_GT(Blended(frames[4]), 60);
    // Scaled up, the scene still fills the window: the square as large as drawn in full.
    for (const std::size_t scaled : {3u, 4u}) {
        EXPECT_NEAR(White(frames[scaled]), White(low), White(low) * 15 / 100);
        EXPECT_EQ(frames[scaled].At(5, 5), low.At(5, 5)) << "the background";
    }
}

TEST_F(GlBackendDrawing, SettingsChangedBetweenFramesDrawAsIfMadeWithThem) {
    // Down the whole way and back: each frame as the same quality drew it the first time.
    const std::vector<Picture> frames = Draw("high low half low high half");
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_TRUE(Same(frames[4], frames[0])) << "high again, after low and half";
    EXPECT_TRUE(Same(frames[3], frames[1])) << "low again, after half";
    EXPECT_TRUE(Same(frames[5], frames[2])) << "half again, after high";
    EXPECT_FALSE(Same(frames[1], frames[0]));
    EXPECT_FALSE(Same(frames[2], frames[1]));
}

TEST_F(GlBackendDrawing, AWarmUpForEveryQualityLeavesTheNextFrameAsItWas) {
    // Warmed up through all the other qualities, the backend draws on at the one it had.
    const std::vector<Picture> frames =
        Draw("high warm-up high low warm-up low three-quarter warm-up three-quarter");
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_TRUE(Same(frames[1], frames[0])) << "high";
    EXPECT_TRUE(Same(frames[3], frames[2])) << "low";
    EXPECT_TRUE(Same(frames[5], frames[4])) << "three-quarter";
}

}  // namespace
}  // namespace Engine
