#pragma once

#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class NavMeshAgent;
}

namespace Engine::detail {

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const noexcept { dtFreeNavMesh(mesh); }
};
struct NavQueryFree {
    void operator()(dtNavMeshQuery* query) const noexcept { dtFreeNavMeshQuery(query); }
};

/// The navigation module's state: the built mesh with its query, and the running agents in creation
/// order.
class NavState {
  public:
    /// Builds the mesh from the static solid colliders in the world (see NavMesh::Build).
    bool Build(const NavMeshBuildSettings& settings);
    /// Builds the mesh with the default settings unless one was built, or tried, since the last drop.
    void EnsureMesh();
    /// Drops the mesh; the next EnsureMesh builds again.
    void Clear() noexcept;
    [[nodiscard]] bool built() const noexcept { return query_ != nullptr; }

    [[nodiscard]] NavMeshPath CalculatePath(Vector3 from, Vector3 to) const;
    [[nodiscard]] std::optional<Vector3> Nearest(Vector3 position, Vector3 reach) const;
    /// Where a walk from `from` toward `to` over the mesh ends (blocked by its edges); `to` itself
    /// without a mesh or away from it.
    [[nodiscard]] Vector3 MoveAlongSurface(Vector3 from, Vector3 to) const;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    /// One frame of every running agent.
    void MoveAgents(float seconds);

  private:
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, NavQueryFree> query_;
    dtQueryFilter filter_;
    bool tried_ = false;
    std::vector<NavMeshAgent*> agents_;
};

/// Moves the agents (it reaches their private step).
class NavAgents {
  public:
    static void Move(NavMeshAgent& agent, float seconds);
};

}  // namespace Engine::detail
