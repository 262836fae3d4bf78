#include "engine/input/screen.h"

#include "base/assert.h"

namespace Engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
};

ScreenState& State() noexcept {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() noexcept {
    return State().width;
}

int Screen::height() noexcept {
    return State().height;
}

float Screen::dpi() noexcept {
    return State().dpi;
}

void Screen::SetSize(int width, int height) {
    ZELTO_ASSERT(width >= 1 && height >= 1, "a screen is at least one pixel each way");
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    ZELTO_ASSERT(dpi > 0.0f, "a screen's density is positive");
    State().dpi = dpi;
}

void Screen::ResetForTests() noexcept {
    State() = ScreenState();
}

}  // namespace Engine
