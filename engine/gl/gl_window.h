#pragma once

#include "engine/gl/screenshot.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace Engine {

/// A window that cannot be opened (no display, no OpenGL 3.3 core), with SDL's reason.
class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The desktop window: SDL2 with an OpenGL 3.3 core context (functions loaded by libepoxy), current
/// on this thread while the window lives. Presenting waits for the display's refresh: through the
/// driver's vertical sync, or, where the driver has none (a virtual display), by sleeping out the rest
/// of the refresh interval. One window per program; SDL is started and stopped with it.
class GlWindow {
  public:
    /// A resizable window of `width` x `height` screen points. Throws WindowError.
    GlWindow(const std::string& title, int width, int height);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// In screen points, as mouse positions are.
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    /// In pixels, as drawing is; larger than the size in points on a high-density display.
    [[nodiscard]] int drawableWidth() const;
    [[nodiscard]] int drawableHeight() const;
    /// The display's dots per inch; 0 when it does not say.
    [[nodiscard]] float dpi() const;
    /// The display's refresh rate in hertz; 60 when it does not say.
    [[nodiscard]] int refreshRate() const noexcept { return refreshRate_; }
    /// Whether the driver waits for the display's refresh when presenting.
    [[nodiscard]] bool vsync() const noexcept { return vsync_; }

    /// Shows what was drawn and waits for the next refresh.
    void Present();
    /// What has been drawn and not yet presented.
    [[nodiscard]] Screenshot Capture() const;

    /// For polling SDL's events against this window.
    [[nodiscard]] SDL_Window* handle() const noexcept { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int refreshRate_ = 60;
    bool vsync_ = false;
    /// Performance-counter time of the next refresh, when pacing by sleep.
    std::uint64_t nextPresent_ = 0;
};

}  // namespace Engine
