// The camera test scene's keys as SDL delivers them from the window: translated, fed through the
// frame loop and read by the scene's controller, as the headless input feed is.

#include "app/engine_setup.h"
#include "app/frame_loop_driver.h"
#include "app/sdl_event_translation.h"
#include "engine/assets/resources.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_test_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zelto::App {
namespace {

using Engine::Vector3;

SDL_Event SdlKey(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = code;
    return event;
}

/// A host that hands the frame loop SDL events, one batch per frame, through the window's
/// translation, and looks at the scene after each frame.
class SdlScriptHost final : public FrameHost {
  public:
    std::deque<std::vector<SDL_Event>> frames;
    std::function<void()> afterFrame;

    std::vector<AppEvent> PollEvents() override {
        std::vector<AppEvent> events;
        if (!frames.empty()) {
            for (const SDL_Event& event : frames.front()) {
                if (std::optional<AppEvent> translated = TranslateSdlEvent(event, {540, 960, 540, 960})) {
                    events.push_back(*translated);
                }
            }
            frames.pop_front();
        }
        return events;
    }
    void Present() override {
        if (afterFrame) {
            afterFrame();
        }
    }
    void SaveScreenshot(const std::filesystem::path& /*file*/) override {}
    double Now() override { return now_ += 1.0 / 50.0; }

  private:
    double now_ = 0.0;
};

Engine::Transform& Player() {
    return *Engine::FindFirstActive<ZeltoGame::CameraSystems::CameraTestController>()
                ->playerSceneObjectEntity->transform();
}

Engine::Transform& CameraTransform() {
    return *Engine::FindFirstActive<Engine::Camera>()->transform();
}

TEST(CameraSceneKeys, EachKeyFromTheWindowReachesTheScenesController) {
    struct Look {
        Vector3 player;
        Vector3 camera;
    };
    const struct {
        const char* name;
        SDL_Keycode key;
        /// Where the player and the camera went between the frame before the key and the last one.
        std::function<void(const Look& before, const Look& after)> check;
    } cases[] = {
        {"W moves the player forward", SDLK_w,
         [](const Look& before, const Look& after) { EXPECT_GT(after.player.z, before.player.z + 1.0f); }},
        {"S moves it back", SDLK_s,
         [](const Look& before, const Look& after) { EXPECT_LT(after.player.z, before.player.z - 1.0f); }},
        {"A moves it left", SDLK_a,
         [](const Look& before, const Look& after) { EXPECT_LT(after.player.x, before.player.x - 0.5f); }},
        {"D moves it right", SDLK_d,
         [](const Look& before, const Look& after) { EXPECT_GT(after.player.x, before.player.x + 0.5f); }},
        {"space turns the camera round to the player's front", SDLK_SPACE,
         [](const Look& before, const Look& after) {
             EXPECT_GT(after.camera.z, before.camera.z + 10.0f);
             EXPECT_EQ(after.player, before.player);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        Engine::Resources::SetRoot(ZELTO_SHIPPED_ASSETS_DIR);
        InstallEngineModules();
        Options options;
        options.scene = "scenes/camera/camera_test";
        options.frames = 40;
        SdlScriptHost host;
        // The scene loads in the first frames; the key goes down in frame 10 and is held to the end.
        for (int frame = 1; frame < 10; ++frame) {
            host.frames.emplace_back();
        }
        host.frames.push_back({SdlKey(SDL_KEYDOWN, c.key)});
        std::optional<Look> before;
        Look after;
        int frame = 0;
        host.afterFrame = [&] {
            if (++frame < 9) {
                return;
            }
            const Look look{Player().position(), CameraTransform().position()};
            if (!before) {
                before = look;
            }
            after = look;
        };
        FrameLoopDriver(options, host).Run();
        ASSERT_TRUE(before.has_value());
        c.check(*before, after);
    }
}

TEST(CameraSceneKeys, OneAndTwoShakeTheCameraFromTheWindow) {
    for (const SDL_Keycode key : {SDLK_1, SDLK_2}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        Engine::ResetForTests();
        Engine::Resources::SetRoot(ZELTO_SHIPPED_ASSETS_DIR);
        InstallEngineModules();
        Options options;
        options.scene = "scenes/camera/camera_test";
        options.frames = 16;
        SdlScriptHost host;
        for (int frame = 1; frame < 10; ++frame) {
            host.frames.emplace_back();
        }
        // Pressed and let go within one frame, as a quick tap is.
        host.frames.push_back({SdlKey(SDL_KEYDOWN, key), SdlKey(SDL_KEYUP, key)});
        std::vector<Vector3> camera;
        host.afterFrame = [&] { camera.push_back(CameraTransform().position()); };
        FrameLoopDriver(options, host).Run();
        ASSERT_EQ(camera.size(), 16u);
        const Vector3 rest = camera[8];
        float moved = 0.0f;
        for (std::size_t frame = 9; frame < camera.size(); ++frame) {
            moved = std::max(moved, Vector3::Distance(camera[frame], rest));
        }
        EXPECT_GT(moved, 0.01f) << "the shake moves the camera while the player stands";
    }
}

}  // namespace
}  // namespace Zelto::App
