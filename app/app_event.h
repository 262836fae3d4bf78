#pragma once

#include "engine/input/input_event.h"

#include <variant>

namespace Zelto::App {

/// The window was closed, or the program was asked to end.
struct QuitRequested {
    friend bool operator==(const QuitRequested&, const QuitRequested&) = default;
};

/// The window's drawing area has a new size, in pixels.
struct WindowResized {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowResized&, const WindowResized&) = default;
};

/// What the window tells the frame loop: input for the engine, a new size, or the end.
using AppEvent = std::variant<Engine::InputEvent, WindowResized, QuitRequested>;

}  // namespace Zelto::App
