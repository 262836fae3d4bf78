#pragma once

#include "engine/gl/present_pacer.h"
#include "engine/gl/screenshot.h"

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

/// A window size asked for that the display or the OpenGL implementation cannot show; the message
/// names both sizes.
class WindowSizeError : public WindowError {
  public:
    using WindowError::WindowError;
};

/// How a window opens.
struct WindowSettings {
    /// In screen points.
    int width = 0;
    int height = 0;
    /// True: a size larger than the display is a WindowSizeError. False: it shrinks to fit the
    /// display's usable area, keeping its proportions.
    bool exactSize = true;
    /// False: presenting never waits for the display's refresh.
    bool vsync = true;
};

/// The desktop window: SDL2 with an OpenGL 3.3 core context (functions loaded by libepoxy), current
/// on this thread while the window lives. Presenting waits for the display's refresh (unless
/// WindowSettings::vsync is off): through the driver's vertical sync, or, where the driver has none (a
/// virtual display), by flushing the drawing and sleeping to the next of the deadlines a refresh
/// interval apart (PresentPacer). One window per program; SDL is started and stopped with it.
///
/// Without a display (neither DISPLAY nor WAYLAND_DISPLAY set, or SDL finding only its offscreen or
/// dummy driver) it does not open: SDL would otherwise run on unseen. Naming a driver in
/// SDL_VIDEODRIVER opens on that driver whatever it is.
class GlWindow {
  public:
    /// A resizable window. Throws WindowError when there is no display or no OpenGL 3.3 core
    /// context, WindowSizeError when the size is larger than the display (with `exactSize`) or than
    /// the OpenGL implementation's viewport, texture or render buffer limits.
    GlWindow(const std::string& title, const WindowSettings& settings);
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
    /// The OpenGL implementation's name for itself (GL_RENDERER), such as "llvmpipe (LLVM 15.0.6, 256
    /// bits)"; "?" when it gives none.
    [[nodiscard]] std::string renderer() const;
    /// The largest drawable size the OpenGL implementation takes, in pixels.
    [[nodiscard]] int maximumDrawableWidth() const noexcept { return maximumWidth_; }
    [[nodiscard]] int maximumDrawableHeight() const noexcept { return maximumHeight_; }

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
    /// Whether presenting waits for the refresh at all.
    bool paced_ = true;
    int maximumWidth_ = 0;
    int maximumHeight_ = 0;
    /// When pacing by sleep.
    PresentPacer pacer_{std::chrono::nanoseconds(16'666'667)};
};

}  // namespace Engine
