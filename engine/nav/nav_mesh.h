#pragma once

#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_path.h"

#include <optional>

namespace Engine {

/// How the navigation mesh is made: the size of the agents it serves and the grain of the build.
/// Lengths in world units, angles in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// The highest step an agent walks up.
    float agentClimb = 0.4f;
    /// The steepest slope an agent walks on.
    float agentSlope = 45.0f;
    /// The horizontal size of the build's cells (smaller: a finer, slower build).
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
};

/// The navigation mesh of the scene: the walkable surfaces of its static solid colliders (those of
/// no body, triggers left out, as they stand in the physics world), for paths and agents
/// (NavMeshAgent). It is built by Build, or at the first need of an agent after a scene load
/// completed (each completed load drops the mesh of the scenes before). It does not follow later
/// changes of the colliders until it is built again. The navigation module (NavModule) must be
/// installed.
class NavMesh {
  public:
    /// Builds the mesh from the static colliders now in the world. False, with an error logged, when
    /// nothing walkable is there; the mesh is then empty.
    static bool Build(const NavMeshBuildSettings& settings = {});
    /// Whether a mesh is built (and holds something walkable).
    [[nodiscard]] static bool isBuilt();
    /// Drops the mesh.
    static void Clear();

    /// The path from `from` to `to`, both taken to the nearest point of the mesh (within 2 units
    /// sideways and 4 up or down); PathInvalid when either is farther away or no mesh is built.
    [[nodiscard]] static NavMeshPath CalculatePath(Vector3 from, Vector3 to);
    /// The point of the mesh nearest to `position`, within `maxDistance`; nothing when there is none.
    [[nodiscard]] static std::optional<Vector3> SamplePosition(Vector3 position, float maxDistance);
};

}  // namespace Engine
