/*
 * Turns raw pointer and touch events into button clicks by pairing each release with the press of
 * the same pointer. A press records the button under it, and a release takes that record out and
 * clicks if the same button is still there. Move and key events pass through without effect.
 */
#include "engine/ui/detail/pointer_dispatch.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_widgets.h"

#include <utility>

namespace Engine::detail {
namespace {

/// The pointer id of the mouse's button 0, as EventSystem::IsPointerOverWidget takes it.
constexpr int MousePointer = -1;

}  // namespace

void PointerDispatch::Dispatch(std::span<const InputEvent> events) {
    for (const InputEvent& event : events) {
        // Checked for each event: a click listener may stop the event system.
        if (!EventSystem::current()) {
            pressed_.clear();
            return;
        }
        switch (event.kind) {
            case InputEvent::Kind::PointerDown:
                // Other mouse buttons neither press nor release anything.
                if (event.id == 0) {
                    Press(MousePointer, event.position);
                }
                break;
            case InputEvent::Kind::PointerUp:
                if (event.id == 0) {
                    Release(MousePointer, event.position);
                }
                break;
            case InputEvent::Kind::TouchDown:
                Press(event.id, event.position);
                break;
            case InputEvent::Kind::TouchUp:
                Release(event.id, event.position);
                break;
            case InputEvent::Kind::PointerMove:
            case InputEvent::Kind::TouchMove:
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                break;
        }
    }
}

void PointerDispatch::Press(int pointer, Vector2 position) {
    // Stored even when no button is found, replacing any earlier press of this pointer, so an old
    // button cannot be clicked by the next release.
    pressed_[pointer] = UiWidgets::ButtonAt(position);
}

void PointerDispatch::Release(int pointer, Vector2 position) {
    const auto found = pressed_.find(pointer);
    if (found == pressed_.end()) {
        return;
    }
    // Taken out of the map before the click, so listeners run with this press already finished and
    // no iterator into the map in use.
    const Ref<Button> pressed = std::move(found->second);
    pressed_.erase(found);
    // The first test matters when both are empty: a press and a release over no button would
    // compare equal and call Click on nothing.
    if (pressed && UiWidgets::ButtonAt(position) == pressed) {
        pressed->Click();
    }
}

}  // namespace Engine::detail
