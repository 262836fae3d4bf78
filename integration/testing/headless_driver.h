#pragma once

#include "engine/core/ref.h"
#include "engine/scene/find.h"
#include "integration/easy_level_controller.h"

#include <concepts>
#include <functional>
#include <string_view>

namespace Zelto::ZeltoEcsIntegration::Testing {

/// Runs levels without a window, frame by frame at a fixed frame time, for tests and the headless
/// runner. Input for a frame is fed through Engine::InputFeed before the frame (the `beforeFrame`
/// hook of RunFrames is the place). The engine modules the level needs (IntegrationModule among them)
/// and the registration modules of its types must be installed before a scene is loaded.
///
///     HeadlessDriver driver;                     // 0.02 s frames: one fixed step each
///     driver.LoadScene("scenes/level_01");       // the level wakes and binds its scene
///     driver.RunFrames(3, [](int frame) {
///         if (frame == 1) Engine::InputFeed::Tap({270, 480});
///     });
///     Ecs::World& world = HeadlessDriver::Level()->gameWorld();
class HeadlessDriver {
  public:
    /// The frame time that gives each frame exactly one fixed step of the default length.
    static constexpr float DefaultFrameTime = 0.02f;

    /// `frameTime` in seconds, above 0.
    explicit HeadlessDriver(float frameTime = DefaultFrameTime);

    /// Loads the scene `path` (a logical name under the assets root) in one frame of no time: the old
    /// scene goes and the new one wakes (its level controller creates the world and binds the scene),
    /// then that frame runs on as the level's first, without a fixed step: Start, then Update and
    /// LateUpdate with a frame time of 0. SceneLoadError with the loader's message when the load
    /// fails; the old scene is then still running.
    void LoadScene(std::string_view path);

    /// Runs `count` frames of the frame time; `beforeFrame(i)`, when given, runs before the i-th of
    /// them (from 0).
    void RunFrames(int count, const std::function<void(int frame)>& beforeFrame = {});
    /// Runs one frame of the frame time.
    void RunFrame();

    [[nodiscard]] float frameTime() const noexcept { return frameTime_; }
    /// Frames run by RunFrame and RunFrames so far (the load frames are not counted).
    [[nodiscard]] int framesRun() const noexcept { return framesRun_; }

    /// The running level controller of type T: the first active one in the loaded scenes; missing when
    /// there is none.
    template <std::derived_from<EasyLevelController> T = EasyLevelController>
    [[nodiscard]] static Engine::Ref<T> Level() {
        return Engine::FindFirstActive<T>();
    }

  private:
    float frameTime_;
    int framesRun_ = 0;
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
