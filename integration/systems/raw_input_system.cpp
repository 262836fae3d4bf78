/*
 * Copies the engine's pointer state into a component that other systems can read. Awake makes the
 * entity that holds it, and Update refills it in a fixed order: flags cleared, press, hold and
 * position read, release applied last.
 */
#include "integration/systems/raw_input_system.h"

#include "engine/input/application.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace Zelto::Systems {
namespace {

constexpr const char* EntityName = "RawInput";

}  // namespace

void RawInputSystem::Awake() {
    const Ecs::Entity entity = world->NewEntity();
    entity.AddComponent<Components::RawInputComp>() = Components::RawInputComp{};
    entity.SetName(EntityName);
}

void RawInputSystem::Update() {
    for (const int i : *rawInputFilter) {
        Components::RawInputComp& input = rawInputFilter->Get1(i);
        // The two flags describe a single pass, so the previous pass's values have to go first.
        input.isFingerDownThisFrame = false;
        input.isFingerUpThisFrame = false;
        // Sampled on every pass and not just at the press, so it changes as a held pointer moves
        // on or off a widget.
        input.isOnUI = CheckOnUI();
        if (Engine::Input::PointerDown(0)) {
            input.isFingerDownThisFrame = true;
        }
        input.isFingerDown = Engine::Input::PointerHeld(0);
        input.mouseScreenPos = Engine::Input::pointerPosition();
        // Has to follow the press and hold reads, whose results it overrides.
        if (Engine::Input::PointerUp(0)) {
            input.isFingerUpThisFrame = true;
            input.isFingerDown = false;
            input.isFingerDownThisFrame = false;
        }
    }
}

bool RawInputSystem::CheckOnUI() {
    return IsOnUI(Engine::Application::IsMobilePlatform() ? 0 : -1);
}

bool RawInputSystem::IsOnUI(std::int32_t fingerId) {
    const Engine::Ref<Engine::EventSystem> eventSystem = Engine::EventSystem::current();
    return eventSystem && eventSystem->IsPointerOverWidget(fingerId);
}

}  // namespace Zelto::Systems
