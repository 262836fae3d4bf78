#include "app/frame_loop_driver.h"

#include "app/engine_setup.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zelto::App {
namespace {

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
};

/// A host with scripted events (one batch per poll) and clock readings (one per Now, the last one
/// repeating), recording what the engine showed at each present and screenshot.
class ScriptedHost final : public FrameHost {
  public:
    std::deque<std::vector<AppEvent>> events;
    std::deque<double> clock{0.0};
    std::vector<Seen> presented;
    std::vector<Seen> saved;
    std::vector<std::filesystem::path> files;

    std::vector<AppEvent> PollEvents() override {
        if (events.empty()) {
            return {};
        }
        std::vector<AppEvent> next = events.front();
        events.pop_front();
        return next;
    }
    void Present() override { presented.push_back(Look()); }
    void SaveScreenshot(const std::filesystem::path& file) override {
        saved.push_back(Look());
        files.push_back(file);
    }
    double Now() override {
        const double now = clock.front();
        if (clock.size() > 1) {
            clock.pop_front();
        }
        return now;
    }

  private:
    static Seen Look() {
        return {Engine::Time::frameCount(),
                Engine::Time::deltaTime(),
                Engine::Input::PointerDown(0),
                Engine::Input::pointerPosition(),
                Engine::Input::GetKeyDown(Engine::Key::Space),
                Engine::Screen::width()};
    }
};

Options SceneOptions(std::string scene = "scenes/loop") {
    Options options;
    options.scene = std::move(scene);
    return options;
}

TEST(FrameLoopDriver, AScreenshotRunTakesFixedFramesAndSavesTheLastInsteadOfShowingIt) {
    Options options = SceneOptions();
    options.screenshot = "out/shot.png";
    options.frames = 3;
    ScriptedHost host;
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
    host.clock = {10.0, 10.02, 10.52, 10.52, 10.53};
    FrameLoopDriver(options, host).Run();

    ASSERT_EQ(host.presented.size(), 4u);
    EXPECT_TRUE(host.saved.empty());
    const float expected[] = {0.02f, FrameLoopDriver::MaximumRealDeltaTime, 0.0f, 0.01f};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(host.presented[i].frame, static_cast<int>(i) + 1);
        EXPECT_NEAR(host.presented[i].deltaTime, expected[i], 1e-5f);
    }
}

TEST(FrameLoopDriver, HandsTheWindowsEventsToTheEngineAndEndsWhenItCloses) {
    ScriptedHost host;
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
    EXPECT_EQ(Engine::Screen::height(), 400);
}

TEST(FrameLoopDriver, FailsWhenTheSceneDoesNotLoadOrTheWindowClosesBeforeTheScreenshot) {
    ScriptedHost broken;
    try {
        FrameLoopDriver(SceneOptions("scenes/broken"), broken).Run();
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("the scene \"scenes/broken\" did not load: ", 0), 0u) << message;
        EXPECT_NE(message.find("Lamp: unknown component type"), std::string::npos) << message;
    }

    Options options = SceneOptions();
    options.screenshot = "shot.png";
    options.frames = 5;
    ScriptedHost closed;
    closed.events = {{}, {QuitRequested{}}};
    try {
        FrameLoopDriver(options, closed).Run();
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the window was closed before frame 5 was drawn for the screenshot");
    }
    EXPECT_TRUE(closed.saved.empty());
}

TEST(FrameLoopDriver, ChecksTheSceneNameBeforeAnythingOpens) {
    EXPECT_NO_THROW(FrameLoopDriver::CheckScene("scenes/loop"));
    for (const char* name : {"scenes/missing", "../app/scenes/loop", "/scenes/loop", ""}) {
        SCOPED_TRACE(name);
        try {
            FrameLoopDriver::CheckScene(name);
            ADD_FAILURE() << "expected std::runtime_error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "no scene \"" + std::string(name) + "\": expected a file assets/" + name + ".json");
        }
    }
}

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
