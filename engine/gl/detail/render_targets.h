#pragma once

#include "engine/gl/detail/gl_handle.h"

#include <epoxy/gl.h>

namespace Engine::detail {

/// The multisampled colour and depth a frame is drawn into, resolved into the window's back buffer
/// when it is done, so edges are smoothed whatever the window's own buffer offers.
class MultisampleTarget {
  public:
    /// `samples`: how many the backend asks for; the implementation's maximum bounds it.
    explicit MultisampleTarget(int samples);

    /// Binds the target for a frame of `width` x `height` pixels, made anew when the size changed.
    /// False (and the window's buffer bound instead) when the implementation cannot make one.
    bool Begin(int width, int height);
    /// Copies the frame into the window's back buffer and binds that again.
    void Resolve() const;
    [[nodiscard]] GLuint framebuffer() const noexcept { return framebuffer_.name(); }

  private:
    int samples_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
    GlHandle framebuffer_;
    GlHandle colour_;
    GlHandle depth_;
};

/// The sun's depth over one camera's view: a square depth texture compared when sampled, so the lit
/// program's lookups filter between lit and shadowed.
class ShadowMap {
  public:
    static constexpr int Size = 2048;

    ShadowMap();

    /// Binds the map's framebuffer and viewport, cleared, for drawing depth from the sun.
    void BeginDrawing() const;
    [[nodiscard]] GLuint texture() const noexcept { return texture_.name(); }

  private:
    GlHandle texture_;
    GlHandle framebuffer_;
};

}  // namespace Engine::detail
