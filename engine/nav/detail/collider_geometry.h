#pragma once

#include <vector>

namespace Engine {
class Collider;
}

namespace Engine::detail {

/// Triangles in world space, as Recast reads them: x, y, z per vertex; three vertex indices per
/// triangle, each facing away from the shape.
struct TriangleSoup {
    std::vector<float> vertices;
    std::vector<int> triangles;
};

/// Adds the surface of `collider` (box, sphere or capsule) at its transform's pose and scale.
void AppendColliderSurface(const Collider& collider, TriangleSoup& soup);

}  // namespace Engine::detail
