/*
 * Rejects a joystick whose rectangles are missing or whose base has no width, so that its users
 * can dereference them and divide by the radius.
 */
#include "game/throw/joystick_mono.h"

#include "engine/assets/errors.h"

namespace ZeltoGame::Mono {

void JoystickMono::CheckContent(JoystickMono& joystick) {
    if (!joystick.knobContainerContainer) {
        throw Engine::ContentError("knobContainerContainer", "the joystick's area is not set");
    }
    if (!joystick.knobContainer) {
        throw Engine::ContentError("knobContainer", "the joystick's base is not set");
    }
    if (!joystick.knob) {
        throw Engine::ContentError("knob", "the joystick's knob is not set");
    }
    // Written as a negation so that a NaN width is rejected too.
    if (!(joystick.knobContainer->sizeDelta().x > 0.0f)) {
        throw Engine::ContentError("knobContainer", "the joystick's base has no width");
    }
}

}  // namespace ZeltoGame::Mono
