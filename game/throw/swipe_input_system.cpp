/*
 * Measures how far the pointer is from the start of a touch and makes an event entity once that
 * distance passes the threshold. isInputStarted carries the touch from frame to frame, and either
 * a recognised swipe or the finger going up clears it. Awake has to set dpi before Update divides
 * by it.
 */
#include "game/throw/swipe_input_system.h"

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "game/throw/detail/input_dpi.h"
#include "game/throw/swipe_event_comp.h"
#include "lib/structures/vector2i.h"

namespace ZeltoGame::Systems {

using ZeltoLib::DataStructures::Vector2i;

void SwipeInputSystem::Awake() {
    dpi = detail::InputDpi();
}

void SwipeInputSystem::Update() {
    for (const int r : *rawInputFilter) {
        const Zelto::Components::RawInputComp& rawInput = rawInputFilter->Get1(r);
        // A touch that begins on the UI never sets isInputStarted, so dragging it off the widgets
        // later gives no swipe.
        if (rawInput.isFingerDownThisFrame && !rawInput.isOnUI) {
            const Engine::Vector3 pointer = Engine::Input::pointerPosition();
            inputStartPosScreen = {pointer.x, pointer.y};
            isInputStarted = true;
        }
        if (isInputStarted) {
            const Engine::Vector3 pointer = Engine::Input::pointerPosition();
            const float dx = (pointer.x - inputStartPosScreen.x) / dpi;
            const float dy = (pointer.y - inputStartPosScreen.y) / dpi;
            // Each axis is tested alone. At 100 dots per inch the threshold is 16 pixels: 20 right
            // and 5 up gives 0.2 and 0.05, a swipe to the right, while 15 on both axes gives none.
            if (Engine::Mathf::Abs(dx) > ThresholdInInch || Engine::Mathf::Abs(dy) > ThresholdInInch) {
                // Ends the touch's tracking before the finger is up, which limits a touch to one
                // swipe.
                isInputStarted = false;
                inputStartPosScreen = {rawInput.mouseScreenPos.x, rawInput.mouseScreenPos.y};
                Vector2i direction;
                if (Engine::Mathf::Abs(dx) > Engine::Mathf::Abs(dy)) {
                    direction = dx < 0.0f ? Vector2i::Left : Vector2i::Right;
                } else {
                    // Screen y grows upwards, so a negative dy is a downward swipe.
                    direction = dy < 0.0f ? Vector2i::Down : Vector2i::Up;
                }
                world->NewEntity().AddComponent<Components::SwipeEventComp>().direction = direction;
            }
        }
        // Comes last so that movement on the release frame can still complete a swipe.
        if (rawInput.isFingerUpThisFrame) {
            isInputStarted = false;
        }
    }
}

}  // namespace ZeltoGame::Systems
