/*
 * Feeds hand-made SDL events to the translation and checks what the application's loop would
 * receive: pointer and key input, a new window size, a request to quit, or nothing. Small builders
 * fill in the event fields a case needs and leave the others zero, and one helper unwraps a result
 * that must be input. Pointer cases also depend on the window's metrics, which relate its size in
 * points to its size in pixels.
 */
#include "app/sdl_event_translation.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace Zelto::App {
namespace {

using Engine::InputEvent;
using Engine::Key;
using Engine::Vector2;

/// A 540 x 960 point window drawn at twice the density.
constexpr WindowMetrics HighDensity{540, 960, 1080, 1920};
// Points and pixels are the same here, so only the half-pixel offset and the flipped y axis change
// a position.
constexpr WindowMetrics Plain{540, 960, 540, 960};

// SDL_Event is a union whose members begin with the same type field, so the zero-initialised event
// needs its type and only those button fields the cases vary.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The scancode stays zero, which is SDL_SCANCODE_UNKNOWN, so such an event can be recognised by
// its key code alone. A nonzero repeat marks a key that is being held down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

// The event's own size fields stay zero, so a correct size in a resize result must come from the
// window metrics.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    return event;
}

// A wrong result is a non-fatal failure and yields a default event, so the caller's checks go on
// without reading an empty optional or the wrong variant alternative.
InputEvent AsInput(const std::optional<AppEvent>& event) {
    EXPECT_TRUE(event.has_value() && std::holds_alternative<InputEvent>(*event));
    return event && std::holds_alternative<InputEvent>(*event) ? std::get<InputEvent>(*event) : InputEvent{};
}

TEST(SdlEventTranslation, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    // Positions refer to pixel centres, with y counted from the bottom. In the plain window (10,
    // 20) becomes 10 + 0.5 and 960 - 20.5, which is (10.5, 939.5). At double density (100, 200)
    // becomes 100.5 * 2 and 1920 - 200.5 * 2, which is (201, 1519).
    const struct {
        const char* name;
        SDL_Event event;
        WindowMetrics metrics;
        InputEvent::Kind kind;
        // The expected id counts left, right, middle from 0, unlike SDL's own numbering, where
        // middle comes before right.
        int button;
        Vector2 position;
    } cases[] = {
        {"left down at the top left",
         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         Plain,
         InputEvent::Kind::PointerDown,
         0,
         {0.5f, 959.5f}},
        {"left up at the bottom right",
         Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 539, 959),
         Plain,
         InputEvent::Kind::PointerUp,
         0,
         {539.5f, 0.5f}},
        {"right",
         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),
         Plain,
         InputEvent::Kind::PointerDown,
         1,
         {10.5f, 939.5f}},
        {"middle",
         Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 20),
         Plain,
         InputEvent::Kind::PointerUp,
         2,
         {10.5f, 939.5f}},
        {"points to pixels",
         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
         HighDensity,
         InputEvent::Kind::PointerDown,
         0,
         {201.0f, 1519.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InputEvent event = AsInput(TranslateSdlEvent(c.event, c.metrics));
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.id, c.button);
        EXPECT_EQ(event.position, c.position);
    }

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 270;
    motion.motion.y = 480;
    const InputEvent move = AsInput(TranslateSdlEvent(motion, Plain));
    EXPECT_EQ(move.kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(move.position, Vector2(270.5f, 479.5f));

    EXPECT_FALSE(TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), Plain))
        << "a side button is no pointer button";
}

TEST(SdlEventTranslation, KeysGoDownOnceAndUnknownKeysAreLeftOut) {
    const InputEvent down = AsInput(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), Plain));
    EXPECT_EQ(down.kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(down.key, Key::Space);
    const InputEvent up = AsInput(TranslateSdlEvent(KeyEvent(SDL_KEYUP, SDLK_q), Plain));
    EXPECT_EQ(up.kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(up.key, Key::Q);
    // The same key as the accepted press above, so only the repeat flag can be what drops it.
    EXPECT_FALSE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), Plain)) << "a repeat";
    EXPECT_FALSE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_F1), Plain));
}

TEST(SdlEventTranslation, MapsTheKeysTheInputLayerKnows) {
    const struct {
        SDL_Keycode code;
        // Empty for a key that has no counterpart in the input layer. The keypad's 1 is such a
        // key, although the 1 of the digit row is not.
        std::optional<Key> key;
    } cases[] = {
        {SDLK_a, Key::A},
        {SDLK_m, Key::M},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_RETURN, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_TAB, Key::Tab},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_RIGHT, Key::RightArrow},
        {SDLK_UP, Key::UpArrow},
        {SDLK_DOWN, Key::DownArrow},
        {SDLK_KP_1, std::nullopt},
        {SDLK_LSHIFT, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        EXPECT_EQ(KeyFromSdl(c.code), c.key);
    }
}

TEST(SdlEventTranslation, TheDigitRowGivesDigitsOnEveryLayout) {
    // The physical place decides for the digit row and the label for letters. On a French layout
    // the key in the place of 1 reports an ampersand and must still give Alpha1, while a Z in the
    // place of W stays Z.
    const struct {
        const char* name;
        SDL_Keycode code;
        SDL_Scancode place;
        std::optional<Key> key;
    } cases[] = {
        {"1 on a QWERTY layout", SDLK_1, SDL_SCANCODE_1, Key::Alpha1},
        {"the key of 1 on a French layout", SDLK_AMPERSAND, SDL_SCANCODE_1, Key::Alpha1},
        {"the key of 2 on a French layout", static_cast<SDL_Keycode>(0xE9), SDL_SCANCODE_2, Key::Alpha2},
        {"the key of 0 on a French layout", static_cast<SDL_Keycode>(0xE0), SDL_SCANCODE_0, Key::Alpha0},
        {"a letter goes by its label: Z where a QWERTY W sits", SDLK_z, SDL_SCANCODE_W, Key::Z},
        {"an unknown key in an unknown place", SDLK_F1, SDL_SCANCODE_F1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event event = KeyEvent(SDL_KEYDOWN, c.code);
        // The builder leaves the place unknown, so it is set here for each layout.
        event.key.keysym.scancode = c.place;
        const std::optional<AppEvent> translated = TranslateSdlEvent(event, Plain);
        // A key that is unknown by label and by place must drop the whole event. Skipping on also
        // keeps the empty expected key from being read below.
        if (!c.key) {
            EXPECT_FALSE(translated);
            continue;
        }
        EXPECT_EQ(AsInput(translated).key, *c.key);
    }
}

TEST(SdlEventTranslation, TheWindowsSizeAndItsClosingReachTheLoop) {
    const std::optional<AppEvent> resized =
        TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), HighDensity);
    // Fatal, because std::get on the wrong alternative would throw in the next check.
    ASSERT_TRUE(resized && std::holds_alternative<WindowResized>(*resized));
    EXPECT_EQ(std::get<WindowResized>(*resized), (WindowResized{1080, 1920})) << "in pixels";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL reports the end of the program and the closing of one window as different events; both
    // must lead to the same request.
    for (const SDL_Event& event : {quit, WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        const std::optional<AppEvent> translated = TranslateSdlEvent(event, Plain);
        EXPECT_TRUE(translated && std::holds_alternative<QuitRequested>(*translated));
    }
    // Window events other than the ones handled above must not be mistaken for a resize or a
    // close.
    EXPECT_FALSE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Plain));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    EXPECT_FALSE(TranslateSdlEvent(wheel, Plain));
}

}  // namespace
}  // namespace Zelto::App
