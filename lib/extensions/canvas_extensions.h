#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"

namespace ZeltoLib {

/// Helpers on screen canvases. Every canvas passed must be alive.
class CanvasExtensions {
  public:
    CanvasExtensions() = delete;

    /// The size delta of the canvas's rectangle transform, which its object must have.
    [[nodiscard]] static Engine::Vector2 ZelSizeDelta(const Engine::Ref<Engine::Canvas>& c);
};

}  // namespace ZeltoLib
