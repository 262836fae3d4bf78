#include "engine/gl/gl_window.h"

#include "engine/gl/detail/gl_string.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <vector>
#endif

namespace Engine {
namespace {

/// Throws the failure of `what` with SDL's reason.
[[noreturn]] void Fail(const std::string& what) {
    throw WindowError(what + ": " + SDL_GetError());
}

constexpr std::string_view NoDisplayAdvice =
    "; to run without a screen, start the program under a virtual display, such as "
    "xvfb-run -s '-screen 0 1080x1920x24'";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

/// Before SDL starts: with no display named, SDL would fall back to drawing off the screen.
void RequireDisplay() {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        throw WindowError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set" +
                          std::string(NoDisplayAdvice));
    }
}

/// After SDL starts: the drivers that show nothing count only when asked for by name.
void RequireVisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver == nullptr ? "" : driver;
    if (!IsSet("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy")) {
        SDL_Quit();
        throw WindowError("no display: SDL found none to show a window on (only its \"" + std::string(name) +
                          "\" video driver)" + std::string(NoDisplayAdvice));
    }
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

/// `settings`' size checked against, or fitted into, the first display.
void FitDisplay(WindowSettings& settings) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        // A display that does not say how large it is: the OpenGL limits still bound the size.
        return;
    }
    if (settings.width <= bounds.w && settings.height <= bounds.h) {
        return;
    }
    if (settings.exactSize) {
        throw WindowSizeError("a window of " + SizeText(settings.width, settings.height) +
                              " does not fit the display, " + SizeText(bounds.w, bounds.h));
    }
    SDL_Rect usable = bounds;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        usable = bounds;
    }
    const double scale = std::min(static_cast<double>(usable.w) / settings.width,
                                  static_cast<double>(usable.h) / settings.height);
    settings.width = std::max(1, static_cast<int>(settings.width * scale));
    settings.height = std::max(1, static_cast<int>(settings.height * scale));
}

#if defined(__SANITIZE_ADDRESS__)
/// Keeps every library loaded now until the process ends. The window system's libraries keep some
/// allocations to the end; the leak check at exit can only name (and so suppress) them while their
/// libraries are still loaded, and SDL unloads the OpenGL driver before it.
void KeepLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* list) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(list)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        // Never closed: that is the point.
        static_cast<void>(dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE));
    }
}
#endif

}  // namespace

GlWindow::GlWindow(const std::string& title, const WindowSettings& asked) {
    RequireDisplay();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("cannot start SDL's video (is there a display?)");
    }
    RequireVisibleDriver();
    WindowSettings settings = asked;
    try {
        FitDisplay(settings);
    } catch (...) {
        SDL_Quit();
        throw;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Shown once its size is known to be drawable.
    window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        SDL_Quit();
        Fail("cannot open a window with OpenGL");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
        Fail("cannot make an OpenGL 3.3 core context");
    }
#if defined(__SANITIZE_ADDRESS__)
    KeepLoadedLibraries();
#endif
    GLint viewport[2] = {0, 0};
    GLint texture = 0;
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    maximumWidth_ = std::min({viewport[0], texture, renderbuffer});
    maximumHeight_ = std::min({viewport[1], texture, renderbuffer});
    if (drawableWidth() > maximumWidth_ || drawableHeight() > maximumHeight_) {
        const std::string message =
            "a drawing area of " + SizeText(drawableWidth(), drawableHeight()) +
            " pixels is larger than OpenGL draws, " + SizeText(maximumWidth_, maximumHeight_) +
            " (GL_MAX_VIEWPORT_DIMS " + SizeText(viewport[0], viewport[1]) + ", GL_MAX_TEXTURE_SIZE " +
            std::to_string(texture) + ", GL_MAX_RENDERBUFFER_SIZE " + std::to_string(renderbuffer) + ")";
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw WindowSizeError(message);
    }
    SDL_ShowWindow(window_);
    // SDL starts with text input on, which hands every key to the desktop's input method first (IBus
    // or Fcitx, over D-Bus); one may keep a key to itself, and the game never sees it go down. The
    // game types no text: its keys come straight from the keyboard.
    SDL_StopTextInput();
    paced_ = settings.vsync;
    vsync_ = paced_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!paced_) {
        SDL_GL_SetSwapInterval(0);
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
        refreshRate_ = mode.refresh_rate;
    }
    pacer_ = PresentPacer(std::chrono::nanoseconds(1'000'000'000 / refreshRate_));
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

int GlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int GlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

int GlWindow::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int GlWindow::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

float GlWindow::dpi() const {
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0 ||
        !(diagonal > 0.0f)) {
        return 0.0f;
    }
    return diagonal;
}

std::string GlWindow::renderer() const {
    return detail::GlString(GL_RENDERER);
}

void GlWindow::Present() {
    if (!vsync_ && paced_) {
        // The drawing goes on while this thread waits: a renderer that defers its work to the
        // present, as a software one does, draws the frame before the deadline instead of after it.
        glFlush();
        // Handed over at the deadline, so the time between images holds even as the work per frame
        // varies.
        PresentPacer::SleepUntil(pacer_.Next(PresentPacer::Clock::now()));
    }
    SDL_GL_SwapWindow(window_);
}

Screenshot GlWindow::Capture() const {
    return Screenshot::Capture(drawableWidth(), drawableHeight());
}

}  // namespace Engine
