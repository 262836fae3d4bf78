#include "engine/gl/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {
namespace {

/// Throws the failure of `what` with SDL's reason.
[[noreturn]] void Fail(const std::string& what) {
    throw WindowError(what + ": " + SDL_GetError());
}

}  // namespace

GlWindow::GlWindow(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("cannot start SDL's video (is there a display?)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
        refreshRate_ = mode.refresh_rate;
    }
    nextPresent_ = SDL_GetPerformanceCounter();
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

void GlWindow::Present() {
    SDL_GL_SwapWindow(window_);
    if (vsync_) {
        return;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t interval = frequency / static_cast<std::uint64_t>(refreshRate_);
    nextPresent_ += interval;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextPresent_ <= now) {
        // Late (a slow frame): the next refresh counts from now, not from the missed ones.
        nextPresent_ = now;
        return;
    }
    SDL_Delay(static_cast<Uint32>((nextPresent_ - now) * 1000 / frequency));
}

Screenshot GlWindow::Capture() const {
    return Screenshot::Capture(drawableWidth(), drawableHeight());
}

}  // namespace Engine
