/*
 * Keeps one entity per joystick found at Awake and, in each Update, passes every one of them
 * through UpdateKnob with the pointer snapshot. UpdateKnob works as a small state machine, taking
 * start, lift and drag in that order, with inputStarted carrying the state from frame to frame.
 * The rectangles are both input and output: the base is placed or shifted, the finger is measured
 * against it, and the knob is set from the result.
 */
#include "game/throw/joystick_input_system.h"

#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/system_maker.h"
#include "game/throw/throw_feature.h"

#include <algorithm>

namespace ZeltoGame::Systems {
namespace {

using Components::JoystickInputComp;
using Mono::JoystickMono;

constexpr const char* EntityName = "Joystick Input";

bool IsDynamic(JoystickMono::JoystickType type) {
    return type != JoystickMono::JoystickType::Static;
}

}  // namespace

void JoystickInputSystem::Awake() {
    // Joysticks activated after this point get no entity from this system.
    joystickMonos = Engine::FindAllActive<JoystickMono>();
    for (const Engine::Ref<JoystickMono>& joystick : joystickMonos) {
        const Zelto::Ecs::Entity entity = world->NewEntity();
        auto& input = entity.AddComponent<JoystickInputComp>();
        // Sets every field to false, zero or null, so no reader sees a value the component was not
        // given.
        input = JoystickInputComp{};
        input.joystickMono = joystick;
        input.joystickType = joystick->joystickType;
        entity.SetName(EntityName);
        if (IsDynamic(joystick->joystickType)) {
            joystick->knobContainer->sceneObject()->SetActive(false);
        }
    }
}

void JoystickInputSystem::Update() {
    for (const int r : *rawInputFilter) {
        const Zelto::Components::RawInputComp& rawInput = rawInputFilter->Get1(r);
        for (const int j : *joystickInputFilter) {
            UpdateKnob(joystickInputFilter->Get1(j), rawInput);
        }
    }
}

void JoystickInputSystem::UpdateKnob(JoystickInputComp& joystickInputComp,
                                     const Zelto::Components::RawInputComp& rawInputComp) {
    JoystickInputComp& input = joystickInputComp;
    const JoystickMono& joystick = *input.joystickMono;
    const Engine::RectTransform& base = *joystick.knobContainer;
    const Engine::Vector3 finger = rawInputComp.mouseScreenPos;
    // Both flags are cleared first so that each lasts for a single update.
    input.inputStartedThisFrame = false;
    input.inputEndedThisFrame = false;

    if (rawInputComp.isFingerDownThisFrame) {
        if (IsDynamic(input.joystickType)) {
            if (!rawInputComp.isOnUI) {
                input.inputStarted = true;
                input.inputStartedThisFrame = true;
                const Engine::Vector2 point =
                    ScreenToLocalInRectangle(*joystick.knobContainerContainer, finger);
                // Placed before the drag is measured, so the measurement below already uses the
                // base's new position.
                joystick.knobContainer->SetLocalPosition({point.x, point.y, 0.0f});
                base.sceneObject()->SetActive(true);
            }
        } else if (Engine::RectTransformUtility::RectangleContainsScreenPoint(base, {finger.x, finger.y})) {
            input.inputStarted = true;
            input.inputStartedThisFrame = true;
        }
    }

    // Comes after the start test, so a press and lift within one frame leave inputStarted false,
    // with the lift having the last word.
    if (rawInputComp.isFingerUpThisFrame) {
        input.inputEndedThisFrame = true;
        input.inputStarted = false;
        if (IsDynamic(input.joystickType)) {
            base.sceneObject()->SetActive(false);
        }
        joystick.knob->SetAnchoredPosition(Engine::Vector2::zero);
        input.inputAngle = 0.0f;
        input.inputDirection = Engine::Vector2::zero;
    }

    if (!input.inputStarted) {
        return;
    }

    // CheckContent requires a base wider than 0, which keeps the division by radius below valid.
    const float radius = base.sizeDelta().x * 0.5f;
    const Engine::Vector2 p = ScreenToLocalInRectangle(base, finger);
    const float distance = p.Magnitude();
    // With radius 50 and the finger 80 from the pivot, the floating base moves 30 towards the
    // finger. The knob is set at 50 with or without that move, and the direction has length 1.
    if (input.joystickType == JoystickMono::JoystickType::DynamicAndFloating && distance > radius) {
        // The base follows so that the finger stays on its rim; p is not measured again.
        const Engine::Vector2 shift = p.Normalized() * (distance - radius);
        const Engine::Vector3 local = base.localPosition();
        joystick.knobContainer->SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    }
    const Engine::Vector2 knobPosition = p.Normalized() * std::min(radius, distance);
    joystick.knob->SetAnchoredPosition(knobPosition);
    input.inputDirection = knobPosition / radius;
    // SignedAngle counts counterclockwise as positive, so the sign is turned to make a drag to the
    // right, direction (1, 0), read 90.
    input.inputAngle = -Engine::Vector2::SignedAngle(Engine::Vector2::up, input.inputDirection);
}

Engine::Vector2 JoystickInputSystem::ScreenToLocalInRectangle(const Engine::RectTransform& rectTransform,
                                                              Engine::Vector3 screenPos) {
    return Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform,
                                                                            {screenPos.x, screenPos.y})
        .value_or(Engine::Vector2::zero);
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker JoystickInputSystemMaker = SystemMaker::Of<Systems::JoystickInputSystem>();

}  // namespace ZeltoGame
