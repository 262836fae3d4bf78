/*
 * Builds a navigation mesh from the static colliders, answers path and movement queries on it, and
 * steps the registered agents. Build() sends the triangles through Recast (voxels, regions,
 * contours, polygons), packs the result for Detour and stores a mesh with a query object that
 * points into it. The queries first snap their points onto a nearby polygon and have a fallback
 * result when there is no mesh. EnsureMesh() builds on demand, at most once until Clear() resets
 * the attempt.
 */
#include "engine/nav/detail/nav_state.h"

#include "engine/core/log.h"
#include "engine/nav/detail/collider_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/find.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::detail {
namespace {

/// How far from the mesh a point may be and still be taken onto it: sideways, and up or down.
constexpr std::array<float, 3> Reach = {2.0f, 4.0f, 2.0f};
// Limits both the polygons of a path and its corner points.
constexpr int MaxPathPolygons = 256;
// The size of the query's node pool. A search that runs out of nodes ends with the best path found
// so far, which CalculatePath() reports as partial.
constexpr int MaxQueryNodes = 2048;
/// The polygon flag of walkable ground; the default filter takes every flag.
constexpr unsigned short WalkableFlag = 1;

// Recast objects come from Recast's own allocator, so each goes back through its matching free
// function instead of delete. As unique_ptr deleters, these also cover the early returns in
// Build().
struct HeightfieldFree {
    void operator()(rcHeightfield* field) const noexcept { rcFreeHeightField(field); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* field) const noexcept { rcFreeCompactHeightfield(field); }
};
struct ContoursFree {
    void operator()(rcContourSet* contours) const noexcept { rcFreeContourSet(contours); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* mesh) const noexcept { rcFreePolyMesh(mesh); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* mesh) const noexcept { rcFreePolyMeshDetail(mesh); }
};

/// The static solid colliders of the loaded scenes, in scene order.
TriangleSoup StaticSurfaces() {
    TriangleSoup soup;
    for (const Ref<Collider>& collider : FindAllActive<Collider>()) {
        // Triggers do not block anything, and a collider attached to a rigidbody can move after
        // the mesh is built, so neither belongs in fixed ground.
        if (collider->isActiveAndEnabled() && !collider->isTrigger && !collider->attachedRigidbody()) {
            AppendColliderSurface(*collider, soup);
        }
    }
    return soup;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Returns false, with the reason logged, when any stage fails. The old mesh is already gone by
// then, and the new one is stored only at the very end, so a failed build leaves no mesh at all.
bool NavState::Build(const NavMeshBuildSettings& settings) {
    Clear();
    // Must follow Clear(), which resets the flag. Otherwise EnsureMesh() would repeat a failing
    // build on every call.
    tried_ = true;
    const TriangleSoup soup = StaticSurfaces();
    const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
    const int triangleCount = static_cast<int>(soup.triangles.size() / 3);
    // Also guards the bounds calculation below, which reads the first vertex.
    if (triangleCount == 0) {
        Log::Error("navigation mesh: no static collider to walk on");
        return false;
    }

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    // Recast counts these three in cells, rounded to the cautious side: height and radius up,
    // climb down. With cells of 0.25, a height of 1.9 becomes 8, a climb of 0.9 becomes 3 and a
    // radius of 0.6 becomes 3.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both areas are in cells: isolated regions under 64 cells are dropped, and regions under 400
    // are merged into neighbours where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon, so a larger value would make
    // dtCreateNavMeshData fail.
    config.maxVertsPerPoly = 6;
    // The sampling distances are in world units again: cells of 0.25 give a sample every 1.5
    // units.
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(soup.vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // With false, Recast's own logging and timers are off, so the messages from `fail` are the
    // report of a failed stage.
    rcContext context(false);
    const auto fail = [](const char* stage) {
        Log::Error(std::string("navigation mesh: the build failed at ") + stage);
        return false;
    };
    const std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch)) {
        return fail("the heightfield");
    }
    // Zero means not walkable. The marking step writes only to triangles that face up within the
    // slope limit, which is why the outward winding of the soup matters; the others keep 0 and are
    // still rasterized as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, soup.vertices.data(), vertexCount,
                            soup.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, soup.vertices.data(), vertexCount, soup.triangles.data(),
                              areas.data(), triangleCount, *solid, config.walkableClimb)) {
        return fail("rasterizing");
    }
    // The first filter can make low steps walkable, while the next two only take walkability away,
    // so a step on a ledge or without headroom is still removed. All must run before the compact
    // heightfield takes over the spans.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    const std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    // Each call needs the result of the one before, and the chain stops at the first failure.
    // Eroding by the agent's radius keeps the mesh away from walls, so queries can treat an agent
    // as a point.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return fail("the regions");
    }
    const std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    const std::unique_ptr<rcPolyMesh, PolyMeshFree> polygons(rcAllocPolyMesh());
    const std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail)) {
        return fail("the polygons");
    }
    if (polygons->npolys == 0) {
        Log::Error("navigation mesh: nothing walkable among the static colliders");
        return false;
    }
    // Detour's filter rejects a polygon that has no flag set, so without this loop every query
    // would find nothing.
    for (int i = 0; i < polygons->npolys; ++i) {
        polygons->flags[i] = WalkableFlag;
    }

    // The parameters only point into `polygons` and `detail`, which must stay alive until
    // dtCreateNavMeshData has copied them.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts in `config`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    // The polygon vertices are cell coordinates relative to bmin; together with cs and ch it
    // places them in the world.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return fail("the mesh data");
    }
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
    // The mesh owns the data from here (DT_TILE_FREE_DATA), also when init fails.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        return fail("the mesh");
    }
    std::unique_ptr<dtNavMeshQuery, NavQueryFree> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), MaxQueryNodes))) {
        return fail("the query");
    }
    // The query keeps a raw pointer to the mesh. Moving the unique_ptr leaves the mesh at the same
    // address, so that pointer stays valid.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    return true;
}

void NavState::EnsureMesh() {
    if (!built() && !tried_) {
        Build({});
    }
}

void NavState::Clear() noexcept {
    // The query goes first because it points into the mesh. Registered agents are kept.
    query_.reset();
    mesh_.reset();
    tried_ = false;
}

// `reach` is the half size of the search box around `position` on each axis.
std::optional<Vector3> NavState::Nearest(Vector3 position, Vector3 reach) const {
    if (!built()) {
        return std::nullopt;
    }
    const float centre[3] = {position.x, position.y, position.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    dtPolyRef polygon = 0;
    float nearest[3];
    // Detour reports success even when no polygon is in the box, and then leaves `nearest` unset,
    // so the polygon must be tested as well.
    if (dtStatusFailed(query_->findNearestPoly(centre, extents, &filter_, &polygon, nearest)) ||
        polygon == 0) {
        return std::nullopt;
    }
    return ToVector(nearest);
}

// Without a mesh, or when either end has no polygon within Reach, the path comes back as
// constructed, with no corners.
NavMeshPath NavState::CalculatePath(Vector3 from, Vector3 to) const {
    NavMeshPath path;
    if (!built()) {
        return path;
    }
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef startPolygon = 0;
    dtPolyRef endPolygon = 0;
    float startPoint[3];
    float endPoint[3];
    query_->findNearestPoly(start, Reach.data(), &filter_, &startPolygon, startPoint);
    query_->findNearestPoly(end, Reach.data(), &filter_, &endPolygon, endPoint);
    if (startPolygon == 0 || endPolygon == 0) {
        return path;
    }
    std::array<dtPolyRef, MaxPathPolygons> polygons{};
    int count = 0;
    query_->findPath(startPolygon, endPolygon, startPoint, endPoint, &filter_, polygons.data(), &count,
                     MaxPathPolygons);
    if (count == 0) {
        return path;
    }
    // When the target cannot be reached, findPath leads to the polygon closest to it; a route over
    // 256 polygons is cut off. Either way the last polygon is not the target's.
    const bool partial = polygons[static_cast<std::size_t>(count - 1)] != endPolygon;
    if (partial) {
        // Pulls the end onto the last polygon reached, so that the corners below stop there and
        // not at the unreachable target.
        query_->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)], endPoint, endPoint,
                                   nullptr);
    }
    std::array<float, std::size_t{MaxPathPolygons} * 3> corners{};
    int cornerCount = 0;
    // Reduces the polygon corridor to the points where the route turns, including both ends, with
    // three floats each.
    query_->findStraightPath(startPoint, endPoint, polygons.data(), count, corners.data(), nullptr, nullptr,
                             &cornerCount, MaxPathPolygons);
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(ToVector(&corners[static_cast<std::size_t>(i) * std::size_t{3}]));
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

// Follows the mesh from `from` towards `to`, stopping or sliding at its borders. Without a mesh or
// a polygon near `from`, the move is unconstrained and `to` is returned as given.
Vector3 NavState::MoveAlongSurface(Vector3 from, Vector3 to) const {
    if (!built()) {
        return to;
    }
    const float start[3] = {from.x, from.y, from.z};
    dtPolyRef polygon = 0;
    float startPoint[3];
    query_->findNearestPoly(start, Reach.data(), &filter_, &polygon, startPoint);
    if (polygon == 0) {
        return to;
    }
    const float end[3] = {to.x, to.y, to.z};
    float result[3];
    std::array<dtPolyRef, 16> visited{};
    int visitedCount = 0;
    query_->moveAlongSurface(polygon, startPoint, end, &filter_, result, visited.data(), &visitedCount,
                             static_cast<int>(visited.size()));
    // moveAlongSurface does not fit the height to the ground, so it is looked up separately. If
    // the lookup fails, the height from the move stands.
    if (visitedCount > 0) {
        // On the ground of the polygon it ended on.
        float height = result[1];
        if (dtStatusSucceed(query_->getPolyHeight(visited[static_cast<std::size_t>(visitedCount - 1)], result,
                                                  &height))) {
            result[1] = height;
        }
    }
    return ToVector(result);
}

// Keeps the list sorted by instance id, so agents move in the same order however they were
// registered. The list does not own them: an agent must be removed before it is destroyed, and
// adding it twice would move it twice per step.
void NavState::AddAgent(NavMeshAgent& agent) {
    const auto place = std::lower_bound(
        agents_.begin(), agents_.end(), &agent,
        [](const NavMeshAgent* a, const NavMeshAgent* b) { return a->instanceId() < b->instanceId(); });
    agents_.insert(place, &agent);
}

// Removes every entry of the agent and keeps the order of the rest; an agent not in the list is
// ignored.
void NavState::RemoveAgent(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavState::MoveAgents(float seconds) {
    // The list must not change during this loop, since adding or removing an agent would
    // invalidate its iterators.
    for (NavMeshAgent* agent : agents_) {
        NavAgents::Move(*agent, seconds);
    }
}

void NavAgents::Move(NavMeshAgent& agent, float seconds) {
    agent.Move(seconds);
}

}  // namespace Engine::detail
