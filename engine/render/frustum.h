#pragma once

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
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
    /// The same planes taken from a world-to-clip matrix (projection * world-to-camera, clip space
    /// from -w to w on each axis), for a backend that has the matrices and not the camera.
    [[nodiscard]] static Planes PlanesFromMatrix(const Matrix4x4& worldToClip) noexcept;
    /// False only when the whole box lies strictly on the outer side of one of the planes; a box that
    /// touches a plane, or crosses it, counts as intersecting. Being conservative, it is also true for
    /// some boxes near the volume's edges that lie outside it (outside two planes at once, but wholly
    /// outside neither).
    [[nodiscard]] static bool IntersectsBox(const Planes& planes, const Bounds& box) noexcept;
    /// IntersectsBox for `box` in the space `matrix` takes to the world (a mesh's bounds and its draw
    /// matrix), tested as the world box around it.
    [[nodiscard]] static bool IntersectsBox(const Planes& planes, const Bounds& box,
                                            const Matrix4x4& matrix) noexcept;
};

}  // namespace Engine
