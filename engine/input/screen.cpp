/*
 * Keeps the size and density in one shared record and calls the registered listeners whenever the
 * size is set. Both statics are built on first use.
 */
#include "engine/input/screen.h"

#include "base/assert.h"

#include <utility>
#include <vector>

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

std::vector<std::function<void()>>& SizeListeners() noexcept {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

// The loop walks the live list, so a listener must not add another one: push_back could move the
// elements under it.
void TellSizeListeners() {
    for (const std::function<void()>& listener : SizeListeners()) {
        listener();
    }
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
    // Both sides are stored before the listeners run, so they read a matching pair. Setting the
    // same size again still calls them.
    State().width = width;
    State().height = height;
    TellSizeListeners();
}

void Screen::SetDpi(float dpi) {
    ZELTO_ASSERT(dpi >= 0.0f, "a screen's density is 0 (unknown) or more");
    State().dpi = dpi;
}

void Screen::AddSizeListener(std::function<void()> listener) {
    SizeListeners().push_back(std::move(listener));
}

void Screen::ResetForTests() {
    State() = ScreenState();
    TellSizeListeners();
}

}  // namespace Engine
