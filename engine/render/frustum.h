#pragma once

#include "engine/math/bounds.h"
#include "engine/math/plane.h"

#include <array>

namespace Engine {

class Camera;

/// The six planes of a camera's view volume, with their normals pointing inward (Plane::GetSide is
/// true inside), in the order left, right, bottom, top, near, far.
class Frustum {
  public:
    using Planes = std::array<Plane, 6>;

    /// Computed from the camera's pose and settings at the moment of the call.
    [[nodiscard]] static Planes PlanesFromCamera(const Camera& camera);
    /// False only when the whole box lies strictly on the outer side of one of the planes; a box that
    /// touches a plane, or crosses it, counts as intersecting. Being conservative, it is also true for
    /// some boxes near the volume's edges that lie outside it (outside two planes at once, but wholly
    /// outside neither).
    [[nodiscard]] static bool IntersectsBox(const Planes& planes, const Bounds& box) noexcept;
};

}  // namespace Engine
