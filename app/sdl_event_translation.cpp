/*
 * Turns SDL events into the frame loop's own events. TranslateSdlEvent dispatches on the event
 * type to a helper for buttons, keys or the window, and an empty result means the event is
 * ignored. Nothing is remembered between calls: pointer positions and resize sizes come from the
 * metrics passed in, so these must be current when the event is translated.
 */
#include "app/sdl_event_translation.h"

#include "engine/math/vector2.h"

namespace Zelto::App {
namespace {

using Engine::InputEvent;
using Engine::Key;

/// A mouse position in points, y down, as the engine's screen pixels, y up.
Engine::Vector2 ToScreen(int x, int y, const WindowMetrics& metrics) {
    // Pixels per point, which exceeds 1 on a high-density display. A window side of zero falls
    // back to 1 and so avoids dividing by zero.
    const float scaleX = metrics.width > 0
                             ? static_cast<float>(metrics.drawableWidth) / static_cast<float>(metrics.width)
                             : 1.0f;
    const float scaleY = metrics.height > 0
                             ? static_cast<float>(metrics.drawableHeight) / static_cast<float>(metrics.height)
                             : 1.0f;
    // The half moves from the point's corner to its centre before scaling. With a 540x960 window
    // drawn at 1080x1920, the point (0, 0) becomes (1, 1919), near the top left with y up.
    return {(static_cast<float>(x) + 0.5f) * scaleX,
            static_cast<float>(metrics.drawableHeight) - (static_cast<float>(y) + 0.5f) * scaleY};
}

std::optional<int> PointerButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

std::optional<AppEvent> FromButton(const SDL_MouseButtonEvent& button, const WindowMetrics& metrics) {
    const std::optional<int> index = PointerButton(button.button);
    if (!index) {
        return std::nullopt;
    }
    const auto kind =
        button.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    // Key::A merely fills the key field, which has no meaning for a pointer event.
    return InputEvent{kind, *index, ToScreen(button.x, button.y, metrics), Key::A};
}

std::optional<AppEvent> FromKey(const SDL_KeyboardEvent& key) {
    // SDL marks the repeated downs of a held key with a nonzero `repeat`; dropping them leaves one
    // KeyDown per press.
    if (key.repeat != 0) {
        return std::nullopt;
    }
    // The key code goes first so that letters follow the keyboard's layout; the physical place is
    // consulted only when the code maps to nothing.
    std::optional<Key> mapped = KeyFromSdl(key.keysym.sym);
    if (!mapped) {
        mapped = KeyFromScancode(key.keysym.scancode);
    }
    if (!mapped) {
        return std::nullopt;
    }
    const auto kind = key.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    return InputEvent{kind, 0, Engine::Vector2::zero, *mapped};
}

std::optional<AppEvent> FromWindow(const SDL_WindowEvent& window, const WindowMetrics& metrics) {
    switch (window.event) {
        // SDL sends this for resizes by the user and by the program alike. The size is taken from
        // the metrics because the event's own data is in points, not pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowResized{metrics.drawableWidth, metrics.drawableHeight};
        case SDL_WINDOWEVENT_CLOSE:
            return QuitRequested{};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Key> KeyFromScancode(SDL_Scancode code) noexcept {
    // SDL numbers these places 1 to 9 and then 0, so 0 needs its own test below. The place of 3 is
    // two past that of 1 and gives Alpha1 + 2, which relies on Key keeping its digits consecutive.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code == SDL_SCANCODE_0) {
        return Key::Alpha0;
    }
    return std::nullopt;
}

std::optional<Key> KeyFromSdl(SDL_Keycode code) noexcept {
    // Letter and digit key codes are their ASCII values, here with 0 before 1, so an offset is
    // enough as long as Key lists A to Z and Alpha0 to Alpha9 in the same order. Keypad digits
    // have other codes and end in the default below.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    }
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        default:
            return std::nullopt;
    }
}

std::optional<AppEvent> TranslateSdlEvent(const SDL_Event& event, const WindowMetrics& metrics) {
    switch (event.type) {
        case SDL_QUIT:
            return QuitRequested{};
        case SDL_WINDOWEVENT:
            return FromWindow(event.window, metrics);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return FromButton(event.button, metrics);
        case SDL_MOUSEMOTION:
            // Button 0 is sent for motion whichever button is held, or none.
            return InputEvent{InputEvent::Kind::PointerMove, 0,
                              ToScreen(event.motion.x, event.motion.y, metrics), Key::A};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FromKey(event.key);
        default:
            return std::nullopt;
    }
}

}  // namespace Zelto::App
