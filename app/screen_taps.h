#pragma once

#include "engine/core/ref.h"
#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/scene/rect_transform.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Zelto::App {

/// Taps on the screen interface with pauses between, as a person's finger makes them: a tap is a
/// press on the widget in one frame and the release on the same spot in the next. The widget is
/// looked for when its tap comes, since earlier taps open what it sits on.
class ScreenTaps {
  public:
    /// Finds the widget to tap on the screen; missing when there is none.
    using Finder = std::function<Engine::Ref<Engine::RectTransform>()>;

    /// Queues a tap on what `find` finds, named `what` in the error when it finds nothing, at `at`:
    /// a share of the widget's width and height on the screen from its bottom left.
    void Tap(std::string what, Finder find, Engine::Vector2 at = {0.5f, 0.5f});
    /// Queues a pause of `frames` frames.
    void Wait(int frames);

    /// Nothing queued is left.
    [[nodiscard]] bool done() const noexcept { return steps_.empty(); }
    /// The input of the next frame. A widget that is not there is logged as an error and ends the
    /// sequence.
    [[nodiscard]] std::vector<Engine::InputEvent> NextFrame();

  private:
    struct Step {
        std::string what;
        Finder find;
        Engine::Vector2 at;
        int waitFrames = 0;
        /// The press went down here; the release follows.
        bool pressed = false;
        Engine::Vector2 position;
    };
    std::deque<Step> steps_;
};

}  // namespace Zelto::App
