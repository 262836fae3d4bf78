#pragma once

#include "engine/render/render_frame.h"

namespace Engine {

/// A drawing backend: shown each frame's RenderFrame once it is gathered, at the end of the rendering
/// stage. It only reads the frame. Without one installed (Graphics::SetBackend) the engine runs
/// headless: nothing is drawn, and a frame is gathered only when Graphics::lastFrame asks for it.
class RenderBackend {
  public:
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    virtual void Draw(const RenderFrame& frame) = 0;

  protected:
    RenderBackend() = default;
};

}  // namespace Engine
