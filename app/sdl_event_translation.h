#pragma once

#include "app/app_event.h"
#include "engine/input/key.h"

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>

namespace Zelto::App {

/// The window's size when an event is read: in screen points (mouse positions) and in pixels
/// (drawing, and the engine's screen).
struct WindowMetrics {
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

/// The engine's key for an SDL key code: letters, the digits of the main block, space, return,
/// escape, backspace, tab and the arrows; none for the others.
[[nodiscard]] std::optional<Engine::Key> KeyFromSdl(SDL_Keycode code) noexcept;

/// The digit key in that place of the main block, whatever the keyboard's layout prints on it (on a
/// French layout the key of 1 gives '&' unshifted); none for the other keys.
[[nodiscard]] std::optional<Engine::Key> KeyFromScancode(SDL_Scancode code) noexcept;

/// What an SDL event means to the frame loop; none for events it does not use. The left, right and
/// middle mouse buttons are pointer buttons 0, 1 and 2 (so the mouse acts as the finger); mouse
/// positions go from points with y down to the engine's pixels with y up, at the pixel's centre; a
/// key is its key code's (KeyFromSdl), or else its place's (KeyFromScancode); a key held down long
/// enough to repeat goes down once.
[[nodiscard]] std::optional<AppEvent> TranslateSdlEvent(const SDL_Event& event, const WindowMetrics& metrics);

}  // namespace Zelto::App
