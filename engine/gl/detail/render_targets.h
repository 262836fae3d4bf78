#pragma once

#include "engine/gl/detail/gl_handle.h"

#include <epoxy/gl.h>

namespace Engine::detail {

/// A colour and depth buffer a frame is drawn into instead of the window's back buffer, then copied
/// into it (or into another target): multisampled, so edges are smoothed whatever the window's own
/// buffer offers, or smaller than the window, so fewer pixels are drawn and the copy scales them up.
class OffscreenTarget {
  public:
    /// `samples`: 1 for one sample a pixel; more for multisampling, bounded by the implementation's
    /// maximum (none can be made where that is below 2).
    explicit OffscreenTarget(int samples);

    /// Makes the buffers for `width` x `height` pixels when the size changed. False when the
    /// implementation cannot make them.
    bool Prepare(int width, int height);
    [[nodiscard]] GLuint framebuffer() const noexcept { return framebuffer_.name(); }
    /// Copies what was drawn into `target` (0: the window's back buffer) of `width` x `height` pixels,
    /// filtered where that is larger. A multisampled target copies into one of its own size only.
    void CopyInto(GLuint target, int width, int height) const;

  private:
    int samples_ = 1;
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
