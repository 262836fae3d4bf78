#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/render/camera.h"

namespace ZeltoLib {

/// Helpers on cameras, in world x and y. Every camera passed must be alive.
class CameraExtensions {
  public:
    CameraExtensions() = delete;

    /// x and y of the world point at the viewport's top right corner, 1 in front of the camera.
    [[nodiscard]] static Engine::Vector2 ZelTopRight(const Engine::Ref<Engine::Camera>& c);
    /// x and y of the world point at the viewport's bottom left corner at depth 0, which for the
    /// engine's perspective cameras is the camera's own position. Kept as designed: the two corners
    /// lie at different depths, which agree only for a camera without perspective, so ZelSize of a
    /// perspective camera is not the view's extent at any one depth.
    [[nodiscard]] static Engine::Vector2 ZelBottomLeft(const Engine::Ref<Engine::Camera>& c);
    /// ZelTopRight minus ZelBottomLeft.
    [[nodiscard]] static Engine::Vector2 ZelSize(const Engine::Ref<Engine::Camera>& c);
    /// Whether the world point (x, y, 0) lies strictly inside the viewport in x and y: a point on the
    /// border is outside. Its depth is not looked at.
    [[nodiscard]] static bool ZelContainsPoint(const Engine::Ref<Engine::Camera>& c,
                                               Engine::Vector2 worldPos);
};

}  // namespace ZeltoLib
