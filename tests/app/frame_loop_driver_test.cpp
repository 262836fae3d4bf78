/*
 * Runs the frame loop against a host that replays scripted events, clock readings and drawing
 * sizes, so that timing, input, resizing and ending can be checked without a real window. A test
 * fills the host's queues, calls Run, and then compares what the host recorded whenever the loop
 * presented or saved a frame. The engine's state is global, so it is reset and pointed at the
 * fixture assets before a test starts. The last two tests call the driver's static scene check and
 * time clamp directly, with no loop running.
 */
#include "app/frame_loop_driver.h"

#include "app/engine_setup.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/graphics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "tests/lib/temp_directory.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Zelto::App {
namespace {

// The constant exists for its initializer, which registers the hook before the tests run. The
// asset root is set after the engine reset, an order the resize test repeats between its cases.
const bool registered = TestSupport::ResetBeforeEachTest([] {
    InstallEngineModules();
    Engine::ResetForTests();
    Engine::Resources::SetRoot(ZELTO_FIXTURES_DIR "/app");
});

/// What the engine showed when a frame was presented or saved.
struct Seen {
    int frame = 0;
    float deltaTime = 0.0f;
    bool pointerDown = false;
    Engine::Vector3 pointer;
    bool spaceDown = false;
    int screenWidth = 0;
    int screenHeight = 0;
    /// The first camera's, as the frame was gathered; 0 without a camera.
    int cameraPixelWidth = 0;
    float cameraAspect = 0.0f;
    /// The first running canvas's size in its own units and its scale; 0 without one.
    Engine::Vector2 canvasSize;
    float canvasScale = 0.0f;
};

/// A host with scripted events (one batch per poll) and clock readings (one per Now, the last one
/// repeating), recording what the engine showed at each present and screenshot.
class ScriptedHost final : public FrameHost {
  public:
    // A script that has run out gives empty batches, not an end, so a run has to stop through its
    // frame count, a quit or Escape.
    std::deque<std::vector<AppEvent>> events;
    // Must hold at least one reading, because Now takes the front without checking. The default
    // single 0.0 makes time stand still.
    std::deque<double> clock{0.0};
    std::vector<Seen> presented;
    std::vector<Seen> saved;
    std::vector<std::filesystem::path> files;
    /// What CurrentDrawableSize reports, one per call, the last one repeating; none: as a host
    /// without a window.
    std::deque<std::optional<DrawableSize>> drawables;

    std::vector<AppEvent> PollEvents() override {
        if (events.empty()) {
            return {};
        }
        // Copied before the pop, which destroys the element that front refers to.
        std::vector<AppEvent> next = events.front();
        events.pop_front();
        return next;
    }
    // The snapshot is taken inside the call, while the engine still holds this frame's input and
    // time; a later frame would overwrite them.
    void Present() override { presented.push_back(Look()); }
    void SaveScreenshot(const std::filesystem::path& file) override {
        saved.push_back(Look());
        files.push_back(file);
    }
    std::optional<DrawableSize> CurrentDrawableSize() override {
        if (drawables.empty()) {
            return std::nullopt;
        }
        const std::optional<DrawableSize> size = drawables.front();
        // The last entry stays in the queue, so a size, or a nullopt, holds for the rest of the
        // run once it is reached.
        if (drawables.size() > 1) {
            drawables.pop_front();
        }
        return size;
    }
    double Now() override {
        const double now = clock.front();
        // With {0.0, 5.0} the readings are 0, 5, 5 and so on: once the script is down to its last
        // reading, the time between two calls is zero.
        if (clock.size() > 1) {
            clock.pop_front();
        }
        return now;
    }

  private:
    // Needs no link to the driver, since it reads the engine's global state. Fields without a
    // camera or canvas to read from keep their zeros.
    static Seen Look() {
        Seen seen;
        seen.frame = Engine::Time::frameCount();
        seen.deltaTime = Engine::Time::deltaTime();
        seen.pointerDown = Engine::Input::PointerDown(0);
        seen.pointer = Engine::Input::pointerPosition();
        seen.spaceDown = Engine::Input::GetKeyDown(Engine::Key::Space);
        seen.screenWidth = Engine::Screen::width();
        seen.screenHeight = Engine::Screen::height();
        const Engine::RenderFrame& frame = Engine::Graphics::lastFrame();
        if (!frame.cameras.empty()) {
            const Engine::RenderFrame::CameraView& view = frame.cameras.front();
            seen.cameraPixelWidth = view.pixelWidth;
            // Perspective: the x scale is the y scale over the aspect.
            seen.cameraAspect = view.projection.Data()[5] / view.projection.Data()[0];
        }
        if (const Engine::Ref<Engine::Canvas> canvas = Engine::FindFirstActive<Engine::Canvas>()) {
            seen.canvasSize = canvas->rectTransform()->rect().size();
            seen.canvasScale = canvas->scaleFactor();
        }
        return seen;
    }
};

Options SceneOptions(std::string scene = "scenes/loop") {
    Options options;
    options.scene = std::move(scene);
    return options;
}

// Three frames are run, but only the third reaches the host, as a save; a single present would
// fail the test.
TEST(FrameLoopDriver, AScreenshotRunTakesFixedFramesAndSavesTheLastInsteadOfShowingIt) {
    Options options = SceneOptions();
    options.screenshot = "out/shot.png";
    options.frames = 3;
    ScriptedHost host;
    // Steps of 5 s and 4 s, far from a fixed frame time, so a loop that used the clock here would
    // show up in the delta time below.
    host.clock = {0.0, 5.0, 9.0};
    FrameLoopDriver(options, host).Run();

    EXPECT_TRUE(host.presented.empty());
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.files.front(), "out/shot.png");
    EXPECT_EQ(host.saved.front().frame, 3);
    EXPECT_FLOAT_EQ(host.saved.front().deltaTime, FrameLoopDriver::ScreenshotDeltaTime) << "not the clock's";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->path(), "scenes/loop");
}

TEST(FrameLoopDriver, ARealRunTakesTheElapsedTimeCappedAndEndsAfterTheFramesAskedFor) {
    Options options = SceneOptions();
    options.frames = 4;
    ScriptedHost host;
    // Five readings make four frames, as the first one is the starting point. The differences are
    // 0.02, 0.5, 0 and 0.01 s, and the 0.5 is the one expected to come out as the cap.
    host.clock = {10.0, 10.02, 10.52, 10.52, 10.53};
    FrameLoopDriver(options, host).Run();

    ASSERT_EQ(host.presented.size(), 4u);
    EXPECT_TRUE(host.saved.empty());
    const float expected[] = {0.02f, FrameLoopDriver::MaximumRealDeltaTime, 0.0f, 0.01f};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The engine counts frames from 1, so index 0 holds frame 1.
        EXPECT_EQ(host.presented[i].frame, static_cast<int>(i) + 1);
        // A tolerance is needed because the differences of readings near 10 are not exact, and the
        // result is narrowed to float.
        EXPECT_NEAR(host.presented[i].deltaTime, expected[i], 1e-5f);
    }
}

TEST(FrameLoopDriver, HandsTheWindowsEventsToTheEngineAndEndsWhenItCloses) {
    ScriptedHost host;
    // One batch per frame: the first presses pointer and key and resizes, the second releases the
    // pointer, the third closes the window. That leaves two frames to present.
    host.events = {
        {Engine::InputEvent{Engine::InputEvent::Kind::PointerDown, 0, {10.0f, 20.0f}, Engine::Key::A},
         Engine::InputEvent{Engine::InputEvent::Kind::KeyDown, 0, {}, Engine::Key::Space},
         WindowResized{300, 400}},
        {Engine::InputEvent{Engine::InputEvent::Kind::PointerUp, 0, {12.0f, 22.0f}, Engine::Key::A}},
        {QuitRequested{}}};
    FrameLoopDriver(SceneOptions(), host).Run();

    ASSERT_EQ(host.presented.size(), 2u) << "no frame after the window closed";
    EXPECT_TRUE(host.presented[0].pointerDown);
    EXPECT_EQ(host.presented[0].pointer, Engine::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_TRUE(host.presented[0].spaceDown);
    EXPECT_EQ(host.presented[0].screenWidth, 300);
    EXPECT_FALSE(host.presented[1].pointerDown);
    EXPECT_EQ(host.presented[1].pointer, Engine::Vector3(12.0f, 22.0f, 0.0f));
    // Read from the engine after the run, so this also shows that the size from the first batch
    // outlasted the later frames.
    EXPECT_EQ(Engine::Screen::height(), 400);
}

TEST(FrameLoopDriver, EscapeEndsTheLoopBeforeTheNextFrame) {
    ScriptedHost host;
    // The empty batch and the plain key each let a frame through. Escape arrives in the third poll
    // and must stop the loop before that frame is presented, so the count is 2 and not 3.
    host.events = {{},
                   {Engine::InputEvent{Engine::InputEvent::Kind::KeyDown, 0, {}, Engine::Key::A}},
                   {Engine::InputEvent{Engine::InputEvent::Kind::KeyDown, 0, {}, Engine::Key::Escape}},
                   {}};
    FrameLoopDriver(SceneOptions(), host).Run();
    EXPECT_EQ(host.presented.size(), 2u);
}

TEST(FrameLoopDriver, ANewDrawingSizeLaysOutTheCanvasesAndTheCameraInTheSameFrame) {
    // The window system may tell of a new size late or not at all: the loop asks the host as well.
    const struct {
        const char* name;
        std::vector<AppEvent> events;
        // Reported from the second frame on; nullopt leaves the event as the sole source of the
        // new size.
        std::optional<DrawableSize> drawable;
    } cases[] = {
        {"told by an event", {WindowResized{800, 400}}, std::nullopt},
        {"seen without an event", {}, DrawableSize{800, 400}},
        {"the host's size over a stale event", {WindowResized{300, 300}}, DrawableSize{800, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The registered hook runs before a test, not before a case, so the size and scene left by
        // the previous case are cleared here and the root is set again.
        Engine::ResetForTests();
        Engine::Resources::SetRoot(ZELTO_FIXTURES_DIR "/app");
        Options options = SceneOptions("scenes/canvas");
        options.frames = 3;
        ScriptedHost host;
        // The second frame is the first at the new size.
        host.events = {{}, c.events};
        // The first frame gets no size from the host and so keeps the default one; the second
        // entry then repeats for the remaining frames.
        host.drawables = {std::nullopt, c.drawable};
        FrameLoopDriver(options, host).Run();

        ASSERT_EQ(host.presented.size(), 3u);
        const Seen& before = host.presented[0];
        EXPECT_EQ(before.cameraPixelWidth, Engine::Screen::DefaultWidth);
        EXPECT_NEAR(before.cameraAspect, 540.0f / 960.0f, 1e-4f);
        // The frame whose own poll brought the change, so a layout that lagged by one frame would
        // still show the old values here.
        const Seen& resized = host.presented[1];
        EXPECT_EQ(resized.screenWidth, 800);
        EXPECT_EQ(resized.screenHeight, 400);
        EXPECT_EQ(resized.cameraPixelWidth, 800);
        EXPECT_NEAR(resized.cameraAspect, 2.0f, 1e-4f);
        // The canvas covers the screen at its scale: the scaler's reference is 1080 x 1920, matched
        // by width.
        EXPECT_NEAR(resized.canvasScale, 800.0f / 1080.0f, 1e-4f);
        // Canvas units times scale give pixels: the scale is 800 / 1080, about 0.741, so a canvas
        // of 1080 x 540 units covers 800 x 400.
        EXPECT_NEAR(resized.canvasSize.x * resized.canvasScale, 800.0f, 0.01f);
        EXPECT_NEAR(resized.canvasSize.y * resized.canvasScale, 400.0f, 0.01f);
    }
}

TEST(FrameLoopDriver, FailsWhenTheSceneDoesNotLoadOrTheWindowClosesBeforeTheScreenshot) {
    ScriptedHost broken;
    // A try block is used because the message is checked, not just the type. FAIL leaves the test
    // at once if nothing is thrown.
    try {
        FrameLoopDriver(SceneOptions("scenes/broken"), broken).Run();
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix; the cause after it is looked for separately.
        EXPECT_EQ(message.rfind("the scene \"scenes/broken\" did not load: ", 0), 0u) << message;
        EXPECT_NE(message.find("Lamp: unknown component type"), std::string::npos) << message;
    }

    Options options = SceneOptions();
    options.screenshot = "shot.png";
    options.frames = 5;
    ScriptedHost closed;
    // The quit comes with the second poll, well before the fifth frame that the screenshot waits
    // for.
    closed.events = {{}, {QuitRequested{}}};
    try {
        FrameLoopDriver(options, closed).Run();
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the window was closed before frame 5 was drawn for the screenshot");
    }
    // The failed run must not leave an earlier frame saved in place of the one asked for.
    EXPECT_TRUE(closed.saved.empty());
}

TEST(FrameLoopDriver, ChecksTheSceneBeforeAnythingOpensSayingWhatIsWrong) {
    // Replaces the fixture root for this test, so that a directory and a FIFO can stand where
    // scene files are expected.
    const ZeltoLib::Testing::TempDirectory root;
    root.Write("scenes/loop.json", R"({"objects": []})");
    std::filesystem::create_directories(root.path() / "scenes/folder.json");
    // Opening a FIFO for reading normally blocks until a writer appears, so a check that opened it
    // before looking at its type could hang here.
    ASSERT_EQ(::mkfifo((root.path() / "scenes/fifo.json").c_str(), 0600), 0);
    Engine::Resources::SetRoot(root.path());
    EXPECT_NO_THROW(FrameLoopDriver::CheckScene("scenes/loop"));
    // The expected messages name files relative to the assets root, not by the temporary
    // directory's real path.
    const std::string file = "assets/scenes/";
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"scenes/missing", "no file " + file + "missing.json"},
        {"scenes/folder", file + "folder.json: it is a directory, not a file"},
        {"scenes/fifo", file + "fifo.json: it is a FIFO, not a file"},
        {"../app/scenes/loop", "\"..\" leaves the assets root"},
        {"/scenes/loop", "absolute paths are refused, names are relative to the assets root"},
        {"", "the name is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FrameLoopDriver::CheckScene(c.name);
            ADD_FAILURE() << "expected std::runtime_error";
        } catch (const std::runtime_error& error) {
            // The whole text is compared. For the empty name it reads: no scene "": the name is
            // empty.
            EXPECT_EQ(std::string(error.what()), "no scene \"" + std::string(c.name) + "\": " + c.message);
        }
    }
}

// Negative and NaN times become 0 and an infinite one becomes the cap. NaN has its own case
// because it fails every ordered comparison, so a simple clamp can let it through.
TEST(FrameLoopDriver, ARealFrameTimeLiesWithinZeroAndTheCap) {
    const struct {
        double elapsed;
        float expected;
    } cases[] = {
        {0.016, 0.016f},
        {0.1, 0.1f},
        {3.0, FrameLoopDriver::MaximumRealDeltaTime},
        {0.0, 0.0f},
        {-0.5, 0.0f},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f},
        {std::numeric_limits<double>::infinity(), FrameLoopDriver::MaximumRealDeltaTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_FLOAT_EQ(FrameLoopDriver::RealDeltaTime(c.elapsed), c.expected);
    }
}

}  // namespace
}  // namespace Zelto::App
