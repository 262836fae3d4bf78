// Runs the built `delivery` program: its errors without a display, and screenshots of the showcase
// scene and of the first level under a virtual X display (xvfb-run, Mesa's software OpenGL), checked
// pixel by pixel.

#include "tests/app/program_run.h"
#include "tests/app/window_screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace Zelto::App {
namespace {

using Testing::Near;
using Testing::Outcome;
using Testing::Picture;
using Testing::Quoted;
using Testing::RunShell;
using Testing::WindowEnvironment;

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
    EXPECT_EQ(missing.output, "delivery: no scene \"scenes/nowhere\": no file assets/scenes/nowhere.json\n");

    const Outcome help = RunShell(Quoted(Delivery) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: delivery", 0), 0u) << help.output;
}

TEST(DeliveryProgram, WithoutADisplayEndsAtOnceSayingHowToRunUnderAVirtualOne) {
    // Bounded by timeout: a window program that runs on unseen never ends by itself.
    const Outcome outcome =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " + Quoted(Delivery));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output,
              "delivery: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; to run without a screen, "
              "start the program under a virtual display, such as xvfb-run -s '-screen 0 1080x1920x24'\n");
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DeliveryScreenshot : public Testing::ScreenshotTest {
  protected:
    DeliveryScreenshot() : ScreenshotTest("zelto-delivery-shot") {}

    /// The screenshot of frame `frames` of `scene` at the default size.
    [[nodiscard]] Outcome Shoot(const std::string& scene, int frames, const std::string& more = "") const {
        return Screenshot("--scene " + scene + " " + more, frames);
    }
};

TEST_F(DeliveryScreenshot, ShowsTheShowcaseSceneAndItsInterface) {
    const Outcome outcome = Shoot("scenes/showcase", 30);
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

TEST_F(DeliveryScreenshot, BootsIntoTheFirstLevelWithItsInterface) {
    // Three seconds in: the loading screen has gone and the postman rides the first street.
    const Outcome outcome = Shoot("scenes/boot", 180);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded()) << png();
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);

    // The sky, (0.55, 0.76, 0.95), above the far end of the street, right of the settings button.
    EXPECT_TRUE(Near(picture.At(95, 40), {140, 194, 242}, 6));
    // The settings and pause buttons, dark blue over the sky, top left and top right.
    EXPECT_TRUE(Near(picture.At(28, 32), {60, 74, 102}, 6));
    EXPECT_TRUE(Near(picture.At(512, 32), {60, 74, 102}, 6));
    // The progress bar's empty track below the level label, over the grass far ahead.
    EXPECT_TRUE(Near(picture.At(150, 106), {46, 60, 64}, 6));
    // The road, dark grey, below the rider; the postman's blue uniform above it in the middle.
    const std::array<int, 3> road = picture.At(150, 900);
    EXPECT_TRUE(std::abs(road[0] - road[1]) < 12 && road[0] > 40 && road[0] < 110) << road[0];
    int uniform = 0;
    for (int y = 600; y < 860; ++y) {
        for (int x = 200; x < 340; ++x) {
            const std::array<int, 3> p = picture.At(x, y);
            uniform += p[2] > 120 && p[2] > p[0] * 2 && p[2] > p[1] + 40 ? 1 : 0;
        }
    }
    EXPECT_GT(uniform, 400) << "the postman in the middle of the lower half";

    // The buttons' pictures, light on the button's blue: the cog, centred on (52, 57), shows its hole,
    // its body, a tooth and a gap between teeth; the pause sign is two bars with a gap between them.
    const std::array<int, 3> button = {60, 74, 102};
    const std::array<int, 3> sign = {230, 230, 242};
    struct Probe {
        int x;
        int y;
        bool lit;
        const char* what;
    };
    for (const Probe probe :
         {Probe{52, 57, false, "the cog's hole"}, Probe{40, 57, true, "the cog's body"},
          Probe{52, 43, true, "the cog's upper tooth"}, Probe{38, 42, false, "between teeth"},
          Probe{478, 57, true, "the left pause bar"}, Probe{487, 57, false, "between the bars"},
          Probe{497, 57, true, "the right pause bar"}}) {
        EXPECT_TRUE(Near(picture.At(probe.x, probe.y), probe.lit ? sign : button, 12))
            << probe.what << " at (" << probe.x << ", " << probe.y << ")";
    }
}

TEST_F(DeliveryScreenshot, ASizeTheDisplayCannotShowIsRefusedAndTheDefaultShrinksToFit) {
    const Outcome tooLarge = RunProgram("--size 16384x16384 --scene scenes/showcase");
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.output.find("delivery: --size 16384x16384: a window of 16384x16384 does not fit the "
                                   "display, 1280x1024\n"),
              std::string::npos)
        << tooLarge.output;
    EXPECT_EQ(RunProgram("--size 1281x600 --scene scenes/showcase").status, 1) << "one pixel too wide";

    // A display lower than the default portrait window: the window keeps its proportions.
    const Outcome fitted = RunProgram("--scene scenes/showcase --screenshot " + Quoted(png()), "800x600");
    ASSERT_EQ(fitted.status, 0) << fitted.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded());
    EXPECT_LE(picture.height(), 600);
    EXPECT_GT(picture.height(), 500);
    EXPECT_NEAR(static_cast<double>(picture.width()) / picture.height(), 540.0 / 960.0, 0.01);
}

TEST_F(DeliveryScreenshot, AnErrorLoggedDuringTheRunEndsItWithStatusOne) {
    // An assets root of the test's own without the physics settings, which the engine logs as an
    // error, naming the file it looked for there, and plays on without.
    const std::filesystem::path root = directory_ / "assets";
    std::filesystem::create_directories(root / "scenes");
    for (const char* scene : {"boot", "empty"}) {
        std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({ "objects": [] })";
    }
    const Outcome outcome = RunProgram("--assets " + Quoted(root) + " --scene scenes/empty --frames 3");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(
        outcome.output.find("[error] " + root.string() + "/settings/physics.json: no physics settings file"),
        std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("delivery: 1 error was logged\n"), std::string::npos) << outcome.output;
}

/// The window's fixture assets: a camera before a quad textured red on the left half and blue on the
/// right, a green gizmo box above it, and an 8 x 8 sprite of four quadrants (red, green over blue,
/// white) twice, plain and tinted yellow, 200 x 200 pixels at the bottom left; and an empty boot scene,
/// which makes it an assets directory the program takes.
const std::string WindowAssets = " --assets " + Quoted(ZELTO_FIXTURES_DIR "/window") + " ";

TEST_F(DeliveryScreenshot, DrawsSpritesTintedByTheirImageAndSurfacesWithTheirTexture) {
    const Outcome outcome = Shoot("scenes/textured", 2, WindowAssets);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded());

    // The plain sprite from (20, 740) to (220, 940) from the top left: the quadrants' middles.
    EXPECT_TRUE(Near(picture.At(70, 790), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.At(170, 790), {0, 255, 0}));
    EXPECT_TRUE(Near(picture.At(70, 890), {0, 0, 255}));
    EXPECT_TRUE(Near(picture.At(170, 890), {255, 255, 255}));
    // Tinted yellow, 300 pixels to the right: the tint multiplies.
    EXPECT_TRUE(Near(picture.At(370, 790), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.At(470, 790), {0, 255, 0}));
    EXPECT_TRUE(Near(picture.At(370, 890), {0, 0, 0}));
    EXPECT_TRUE(Near(picture.At(470, 890), {255, 255, 0}));

    // The quad, lit: red on the left half, blue on the right.
    const std::array<int, 3> left = picture.At(160, 480);
    const std::array<int, 3> right = picture.At(380, 480);
    EXPECT_GT(left[0], 100);
    EXPECT_LT(left[2], left[0] / 4);
    EXPECT_GT(right[2], 100);
    EXPECT_LT(right[0], right[2] / 4);
}

TEST_F(DeliveryScreenshot, ShowsDebugLinesAndGizmosOnlyWithDebugDraw) {
    const auto greenAboveTheQuad = [this] {
        const Picture picture(png());
        EXPECT_TRUE(picture.loaded());
        int green = 0;
        for (int y = 40; y < 220 && picture.loaded(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const std::array<int, 3> p = picture.At(x, y);
                green += p[1] > 150 && p[0] < 80 && p[2] < 80 ? 1 : 0;
            }
        }
        return green;
    };
    const Outcome plain = Shoot("scenes/textured", 2, WindowAssets);
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(greenAboveTheQuad(), 0) << "no gizmo without --debug-draw";

    const Outcome debug = Shoot("scenes/textured", 2, WindowAssets + "--debug-draw");
    ASSERT_EQ(debug.status, 0) << debug.output;
    // The box's outline: two long edges of about 440 pixels.
    EXPECT_GT(greenAboveTheQuad(), 600) << "the gizmo box's green outline";
}

TEST_F(DeliveryScreenshot, WorldTextDrawsItsOutlineUnderItAndFadesItWithTheText) {
    // White "Oops!" three times on green (0.3, 0.6, 0.3): plain at the top, bold with a black outline
    // in the middle, the same at a quarter of its alpha at the bottom.
    const Outcome outcome = Shoot("scenes/outlined_text", 2, WindowAssets);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded());

    struct Band {
        const char* what;
        int top;
        int bottom;
        int black = 0;
        int white = 0;
        /// The black outline at a quarter: the green darkened to three quarters.
        int faintOutline = 0;
    };
    std::array<Band, 3> bands = {Band{"plain", 140, 280}, Band{"outlined", 400, 570},
                                 Band{"faded", 680, 850}};
    for (Band& band : bands) {
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const std::array<int, 3> p = picture.At(x, y);
                band.black += std::max({p[0], p[1], p[2]}) < 40 ? 1 : 0;
                band.white += std::min({p[0], p[1], p[2]}) > 235 ? 1 : 0;
                band.faintOutline += Near(p, {57, 115, 57}, 7) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(bands[0].white, 2000) << "the plain text's letters";
    EXPECT_EQ(bands[0].black, 0) << "no outline without an outline width";
    EXPECT_GT(bands[1].white, 5000) << "the outlined text's letters";
    EXPECT_GT(bands[1].black, 5000) << "the outline around them";
    EXPECT_EQ(bands[2].black, 0) << "the faded text's outline fades with it";
    EXPECT_GT(bands[2].faintOutline, 3000) << "the faded outline, drawn once per pixel";
}

TEST_F(DeliveryScreenshot, TextDrawnAfterTheGlyphAtlasFillsUpStillShowsItsLetters) {
    // Twenty unseen texts of the whole alphabet at 200 to 390 pixels fill the glyph atlas over and
    // over before a white "Yes" at 195 pixels, drawn last in the middle of the black screen.
    for (const int frames : {1, 2}) {
        SCOPED_TRACE(frames);
        const Outcome outcome = Shoot("scenes/many_text_sizes", frames, WindowAssets);
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        const Picture picture(png());
        ASSERT_TRUE(picture.loaded());
        int white = 0;
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const std::array<int, 3> p = picture.At(x, y);
                const bool inTheMiddle = y > 350 && y < 610 && x > 20 && x < 520;
                white += inTheMiddle && std::min({p[0], p[1], p[2]}) > 235 ? 1 : 0;
                lit += !inTheMiddle && std::max({p[0], p[1], p[2]}) > 20 ? 1 : 0;
            }
        }
        EXPECT_GT(white, 8000) << "the letters of \"Yes\"";
        EXPECT_EQ(lit, 0) << "the unseen texts stay unseen";
    }
}

TEST_F(DeliveryScreenshot, PreviewDotsFadeOutUnderTheHudsTopBand) {
    // Three white balls on black, centred 5%, 14.5% and 50% of the height from the top, under a
    // preview that hides what lies in the top 12% and fades it back in over the next 5%.
    const Outcome outcome = Shoot("scenes/preview_under_hud", 2, WindowAssets);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded());
    const auto brightest = [&picture](int top, int bottom) {
        int most = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 200; x < 340; ++x) {
                most = std::max(most, picture.At(x, y)[0]);
            }
        }
        return most;
    };
    const int below = brightest(420, 540);
    const int fading = brightest(100, 180);
    EXPECT_GT(below, 200) << "the ball below the band, as its material shows it";
    EXPECT_EQ(brightest(0, 100), 0) << "the ball in the band is hidden";
    EXPECT_GT(fading, below * 3 / 10) << "the ball in the fade, half seen";
    EXPECT_LT(fading, below * 7 / 10) << "the ball in the fade, half seen";
}

TEST_F(DeliveryScreenshot, AMissingSpriteIsALoadErrorNamingTheImage) {
    const Outcome outcome = Shoot("scenes/missing_sprite", 2, WindowAssets);
    EXPECT_EQ(outcome.status, 1);
    // Named by the paths read under the --assets directory.
    const std::string assets = ZELTO_FIXTURES_DIR "/window";
    EXPECT_NE(outcome.output.find(assets + "/scenes/missing_sprite.json: /Interface/Icon: Image.sprite: " +
                                  assets + "/ui/nowhere.png: no such image"),
              std::string::npos)
        << outcome.output;
}

TEST_F(DeliveryScreenshot, ShadowsAndSmoothEdgesWithHighQualityNoneWithLowOrOnTheSoftwareRenderer) {
    // The window tests draw with Mesa's software renderer, so the default, auto, draws low.
    const struct {
        const char* name;
        std::string option;
        bool fine;
        std::string logged;
    } cases[] = {
        {"by default", "", false,
         "[info] quality: low (no shadows, no smoothed edges, at full resolution), chosen by auto: the "
         "OpenGL "
         "renderer \"llvmpipe"},
        {"with --quality high", "--quality high", true,
         "[info] quality: high (shadows and smoothed edges at full resolution), as asked for on the command "
         "line\n"},
        {"with --quality low", "--quality low", false,
         "[info] quality: low (no shadows, no smoothed edges, at full resolution), as asked for on the "
         "command "
         "line\n"},
        {"with --low-quality", "--low-quality", false, "[info] quality: low (no shadows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The showcase's red cube shades the ground to its left.
        const Outcome showcase = Shoot("scenes/showcase", 2, c.option);
        ASSERT_EQ(showcase.status, 0) << showcase.output;
        EXPECT_NE(showcase.output.find(c.logged), std::string::npos) << showcase.output;
        const Picture shot(png());
        ASSERT_TRUE(shot.loaded());
        const std::array<int, 3> shaded = shot.At(60, 580);
        const std::array<int, 3> open = shot.At(20, 700);
        if (c.fine) {
            EXPECT_LT(shaded[1], open[1] * 7 / 10) << "the cube's shadow";
        } else {
            EXPECT_TRUE(Near(shaded, open)) << "no shadow";
        }

        // A white quad turned 30 degrees on black: a smoothed edge has pixels between the two.
        ASSERT_EQ(Shoot("scenes/tilted", 2, WindowAssets + c.option).status, 0);
        const Picture tilted(png());
        ASSERT_TRUE(tilted.loaded());
        const int full = tilted.At(270, 480)[0];
        int between = 0;
        for (int y = 0; y < tilted.height(); ++y) {
            for (int x = 0; x < tilted.width(); ++x) {
                const int value = tilted.At(x, y)[0];
                between += value > full * 15 / 100 && value < full * 85 / 100 ? 1 : 0;
            }
        }
        if (c.fine) {
            EXPECT_GT(between, 200) << "the edges' pixels, partly covered";
        } else {
            EXPECT_EQ(between, 0) << "every pixel wholly in or out";
        }
    }
}

TEST_F(DeliveryScreenshot, ClosingTheWindowEndsThePlayCleanlyWithTheSaveAsItStood) {
    // A save from one level played headless, then the window opened on it and asked to close (SDL
    // turns the termination signal into the same quit event as the close button) once frames run:
    // at its first --fps line, however long the start takes on a loaded machine.
    const std::filesystem::path data = directory_ / "data";
    const Outcome played =
        RunShell(Quoted(ZELTO_DELIVERY_HEADLESS_PROGRAM) + " --bot --levels 1 --data-dir " + Quoted(data));
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string saved = ReadBytes(data / "zelto.data");
    ASSERT_FALSE(saved.empty());

    const std::filesystem::path log = directory_ / "window.log";
    const Outcome closed = Testing::RunWindowCommand(
        "xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '" + WindowEnvironment() +
        " \"$0\" --fps --data-dir \"$1\" >\"$2\" 2>&1 & pid=$!; "
        "until grep -q fps \"$2\" || ! kill -0 $pid 2>/dev/null; do sleep 0.1; done; "
        "kill -TERM $pid; wait $pid; status=$?; cat \"$2\"; exit $status' " +
        Quoted(Delivery) + " " + Quoted(data) + " " + Quoted(log));
    EXPECT_EQ(closed.status, 0) << ReadBytes(log);
    EXPECT_NE(ReadBytes(log).find(" fps, frame time median "), std::string::npos) << "it was playing";
    EXPECT_EQ(ReadBytes(data / "zelto.data"), saved);
}

}  // namespace
}  // namespace Zelto::App
