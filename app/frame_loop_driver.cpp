/*
 * Drives the engine one frame at a time: a turn takes the host's events, brings the screen's size
 * up to date, runs one engine frame, then presents it or, for a screenshot, goes straight on.
 * Events and size come before the engine's frame so that they count in that same frame. Time is
 * read from the host alone, so the host decides how fast a run without a screenshot passes.
 */
#include "app/frame_loop_driver.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/scene_manager.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace Zelto::App {

void FrameLoopDriver::CheckScene(std::string_view scene) {
    // An empty text means there is no problem with the scene.
    if (const std::string problem = Engine::SceneManager::SceneProblem(scene); !problem.empty()) {
        throw std::runtime_error(problem);
    }
}

float FrameLoopDriver::RealDeltaTime(double elapsed) noexcept {
    // Also catches a NaN, which compares false.
    if (!(elapsed > 0.0)) {
        return 0.0f;
    }
    // The cap is applied before narrowing to float: 0.016 stays about 0.016, while a stall of 2.5
    // seconds becomes 0.1.
    return static_cast<float>(std::min(elapsed, static_cast<double>(MaximumRealDeltaTime)));
}

void FrameLoopDriver::Feed(const Engine::InputEvent& event) {
    using Kind = Engine::InputEvent::Kind;
    switch (event.kind) {
        case Kind::PointerDown:
            Engine::InputFeed::PointerDown(event.position, event.id);
            break;
        case Kind::PointerUp:
            Engine::InputFeed::PointerUp(event.position, event.id);
            break;
        case Kind::PointerMove:
            Engine::InputFeed::PointerMove(event.position);
            break;
        case Kind::TouchDown:
            Engine::InputFeed::TouchDown(event.id, event.position);
            break;
        case Kind::TouchMove:
            Engine::InputFeed::TouchMove(event.id, event.position);
            break;
        case Kind::TouchUp:
            Engine::InputFeed::TouchUp(event.id, event.position);
            break;
        case Kind::KeyDown:
            Engine::InputFeed::KeyDown(event.key);
            break;
        case Kind::KeyUp:
            Engine::InputFeed::KeyUp(event.key);
            break;
    }
}

bool FrameLoopDriver::HandleEvents() {
    // Only ever turned to false, so a stop found midway holds while the rest of the batch is still
    // handled.
    bool running = true;
    for (const AppEvent& event : host_.PollEvents()) {
        std::visit(
            [&running](const auto& each) {
                using Each = std::decay_t<decltype(each)>;
                if constexpr (std::is_same_v<Each, Engine::InputEvent>) {
                    // Escape is also fed to the engine below, like any other key.
                    if (each.kind == Engine::InputEvent::Kind::KeyDown && each.key == Engine::Key::Escape) {
                        running = false;
                    }
                    Feed(each);
                } else if constexpr (std::is_same_v<Each, WindowResized>) {
                    if (each.width >= 1 && each.height >= 1) {
                        Engine::Screen::SetSize(each.width, each.height);
                    }
                } else {
                    // Whatever is neither input nor a resize ends the loop, so a new alternative
                    // in AppEvent would land here too.
                    running = false;
                }
            },
            event);
    }
    // After the events, so that the host's size now wins over an older one that a resize event
    // carried.
    FollowDrawableSize();
    return running;
}

void FrameLoopDriver::FollowDrawableSize() {
    const std::optional<DrawableSize> size = host_.CurrentDrawableSize();
    if (size && size->width >= 1 && size->height >= 1 &&
        (size->width != Engine::Screen::width() || size->height != Engine::Screen::height())) {
        Engine::Screen::SetSize(size->width, size->height);
    }
}

void FrameLoopDriver::Run() {
    const bool screenshot = !options_.screenshot.empty();
    const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(options_.scene);
    double previous = host_.Now();
    double previousPresent = previous;
    for (int frame = 1;; ++frame) {
        if (!HandleEvents()) {
            // The last frame of a screenshot run returns before events are polled again, so a stop
            // seen here always comes before the picture.
            if (screenshot) {
                throw std::runtime_error("the window was closed before frame " +
                                         std::to_string(options_.frames) + " was drawn for the screenshot");
            }
            return;
        }
        const double now = host_.Now();
        Engine::RunFrame(screenshot ? ScreenshotDeltaTime : RealDeltaTime(now - previous));
        previous = now;
        // Checked before the frame is saved or presented, so a failed load never ends up as a
        // screenshot. While the load is still under way, frames simply go on.
        if (load.isDone() && !load.succeeded()) {
            throw std::runtime_error("the scene \"" + options_.scene + "\" did not load: " + load.error());
        }
        // A frame count of 0 or less sets no limit; with 3, the third turn is the last.
        const bool last = options_.frames > 0 && frame >= options_.frames;
        if (screenshot) {
            // Drawn as fast as it goes, never shown: only the last frame counts.
            if (last) {
                host_.SaveScreenshot(options_.screenshot);
                return;
            }
            continue;
        }
        host_.Present();
        if (options_.fps) {
            const double presented = host_.Now();
            // Measured from present to present, so the time includes the wait for the display.
            if (const std::optional<std::string> line = meter_.Add(presented - previousPresent, presented)) {
                report_ << *line << std::endl;
            }
            previousPresent = presented;
        }
        if (last) {
            return;
        }
    }
}

}  // namespace Zelto::App
