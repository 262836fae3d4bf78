#pragma once

#include "app/frame_host.h"
#include "app/frame_rate_meter.h"
#include "app/options.h"
#include "engine/input/input_event.h"

#include <iostream>
#include <ostream>
#include <string_view>

namespace Zelto::App {

/// Runs the engine's frames for the desktop program: loads the scene, then, frame after frame, hands
/// the host's events to the engine (input to InputFeed, a new size to Screen, which also follows the
/// host's current drawing size, so a resized window is laid out and drawn anew in the same frame),
/// runs the frame (Engine::RunFrame) and presents it. Escape pressed, or the window closed, ends the
/// loop before the next frame. With a screenshot asked for, every frame takes the same fixed
/// time and the last one is written instead of presented; otherwise a frame takes the real time since
/// the previous one, capped.
class FrameLoopDriver {
  public:
    /// The frame time of a screenshot run, in seconds.
    static constexpr float ScreenshotDeltaTime = 1.0f / 60.0f;
    /// The longest real frame time, in seconds: after a stall (the window dragged, the process
    /// stopped) the game goes on from where it was rather than jumping ahead.
    static constexpr float MaximumRealDeltaTime = 0.1f;

    /// With Options::fps, the figures go to `report` once a second.
    FrameLoopDriver(const Options& options, FrameHost& host, std::ostream& report = std::cout)
        : options_(options), host_(host), report_(report) {}

    /// Throws std::runtime_error naming the scene and what is wrong when it cannot be loaded.
    static void CheckScene(std::string_view scene);
    /// The frame time for `elapsed` real seconds: within 0 and MaximumRealDeltaTime.
    [[nodiscard]] static float RealDeltaTime(double elapsed) noexcept;
    /// Queues one input event with InputFeed.
    static void Feed(const Engine::InputEvent& event);

    /// Runs until the window closes or the frames asked for are done. Throws std::runtime_error when
    /// the scene does not load (with the loader's message) and when the window closes before the
    /// screenshot is taken; what the host throws goes through.
    void Run();

  private:
    /// False when the loop is to end.
    bool HandleEvents();
    void FollowDrawableSize();

    const Options& options_;
    FrameHost& host_;
    std::ostream& report_;
    FrameRateMeter meter_;
};

}  // namespace Zelto::App
