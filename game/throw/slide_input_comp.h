#pragma once

#include "engine/math/vector2.h"

namespace ZeltoGame::Components {

/// The pointer's movement per frame while it slides, on the entity named "SlideInput"
/// (SlideInputSystem).
struct SlideInputComp {
    /// Inches moved since the previous frame of the slide; keeps its last value between slides.
    Engine::Vector2 deltaMovement;
    bool isInputStarted;
    bool isInputStartedThisFrame;
    bool isInputEndedThisFrame;
};

}  // namespace ZeltoGame::Components
