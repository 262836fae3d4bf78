/*
 * Plays a queue of taps and pauses as pointer events, one frame per NextFrame call. Tap and Wait
 * append steps; NextFrame works on the front one, which stays queued between a tap's press and its
 * release, so a tap spans two calls.
 */
#include "app/screen_taps.h"

#include "engine/core/log.h"
#include "engine/math/rect.h"
#include "engine/ui/rect_transform_utility.h"

#include <utility>

namespace Zelto::App {
namespace {

Engine::InputEvent Pointer(Engine::InputEvent::Kind kind, Engine::Vector2 position) {
    Engine::InputEvent event;
    event.kind = kind;
    event.position = position;
    return event;
}

}  // namespace

void ScreenTaps::Tap(std::string what, Finder find, Engine::Vector2 at) {
    Step step;
    step.what = std::move(what);
    step.find = std::move(find);
    step.at = at;
    steps_.push_back(std::move(step));
}

void ScreenTaps::Wait(int frames) {
    Step step;
    step.waitFrames = frames;
    steps_.push_back(std::move(step));
}

std::vector<Engine::InputEvent> ScreenTaps::NextFrame() {
    if (steps_.empty()) {
        return {};
    }
    Step& step = steps_.front();
    // A step without a finder is a pause. Wait(3) gives three empty frames; Wait(0) still takes
    // one, as the count is tested after the decrement.
    if (!step.find) {
        if (--step.waitFrames <= 0) {
            steps_.pop_front();
        }
        return {};
    }
    if (step.pressed) {
        // Copied first, because pop_front destroys the step that `step` refers to.
        const Engine::Vector2 position = step.position;
        steps_.pop_front();
        return {Pointer(Engine::InputEvent::Kind::PointerUp, position)};
    }
    const Engine::Ref<Engine::RectTransform> widget = step.find();
    if (!widget) {
        Engine::Log::Error("the bot finds no " + step.what + " to tap");
        // Later taps may depend on what this one would have opened, so they are dropped too.
        steps_.clear();
        return {};
    }
    const Engine::Rect area = Engine::RectTransformUtility::ScreenRect(*widget);
    step.position = {area.x + area.width * step.at.x, area.y + area.height * step.at.y};
    step.pressed = true;
    return {Pointer(Engine::InputEvent::Kind::PointerDown, step.position)};
}

}  // namespace Zelto::App
