#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_widgets.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

/// The running event systems, in the order they started running. Raw: each leaves in its OnDisable,
/// which every OnEnable is followed by before a behaviour goes.
std::vector<EventSystem*>& Running() noexcept {
    static std::vector<EventSystem*> running;
    return running;
}

/// The mouse in IsPointerOverWidget.
constexpr int MousePointerId = -1;

}  // namespace

EventSystem::~EventSystem() = default;

Ref<EventSystem> EventSystem::current() {
    return Running().empty() ? Ref<EventSystem>() : Ref<EventSystem>(Running().front());
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
    if (pointerId == MousePointerId) {
        return Input::pointerPlaced() && UiWidgets::RaycastTopmost(Vector2(Input::pointerPosition()));
    }
    const Touch* touch = Input::FindTouch(pointerId);
    return touch != nullptr && UiWidgets::RaycastTopmost(touch->position);
}

void EventSystem::ResetForTests() noexcept {
    Running().clear();
}

void EventSystem::OnEnable() {
    Running().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Running(), this);
}

}  // namespace Engine
