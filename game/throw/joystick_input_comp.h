#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "game/throw/joystick_mono.h"

namespace ZeltoGame::Components {

/// The state of one on-screen joystick, on its own entity named "Joystick Input"
/// (JoystickInputSystem refreshes it every frame).
struct JoystickInputComp {
    /// The joystick this entity stands for.
    Engine::Ref<Mono::JoystickMono> joystickMono;
    /// Copied from the joystick when the entity is made.
    Mono::JoystickMono::JoystickType joystickType;
    /// A drag is going on: from its start to the frame in which the finger lifts, which reads false.
    bool inputStarted;
    bool inputStartedThisFrame;
    /// The finger lifted this frame (on every lift, also when no drag had started).
    bool inputEndedThisFrame;
    /// Degrees from screen-up to the drag: 0 up, 90 right, -90 left; 0 without a drag.
    float inputAngle;
    /// The knob's offset from the base's pivot over the radius: inside the unit disc, x right, y up;
    /// zero without a drag.
    Engine::Vector2 inputDirection;
};

}  // namespace ZeltoGame::Components
