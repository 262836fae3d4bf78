/*
 * Keeps a path's points in local and world space and hands every walk and query to PathMath on the
 * world list. That list is recomputed only by Reset, or by FillFromFile when the file gave none,
 * so moving the object later leaves it as it was.
 */
#include "game/templates/path/path.h"

#include "engine/assets/errors.h"
#include "engine/scene/transform.h"
#include "game/templates/path/path_math.h"

#include <string>

namespace ZeltoGame::Templates::Path {

using Engine::Vector3;

PathWalker Path::GetStartWalker() const {
    return PathMath::GetStartWalker(worldPositions);
}

PathWalker Path::GetEndWalker() const {
    return PathMath::GetEndWalker(worldPositions);
}

void Path::Walk(PathWalker& walker, float movement) const {
    PathMath::Walk(worldPositions, walker, movement);
}

void Path::WalkBack(PathWalker& walker, float movement) const {
    PathMath::WalkBack(worldPositions, walker, movement);
}

PathWalker Path::GetClosestPointOnPath(Vector3 pos) const {
    return PathMath::GetClosestPointOnPath(worldPositions, pos);
}

void Path::UpdateWorldPositions() {
    // Emptied first so that a repeated call replaces the points instead of appending to them.
    worldPositions.clear();
    for (const Vector3& local : localPositions) {
        worldPositions.push_back(transform()->TransformPoint(local));
    }
}

void Path::Reset() {
    snap = false;
    localPositions = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    UpdateWorldPositions();
}

void Path::FillFromFile(Path& path) {
    // Stored world points win: they are kept even if they differ from the transformed local ones,
    // and may come with no local list at all.
    if (path.worldPositions.empty()) {
        path.UpdateWorldPositions();
    } else if (!path.localPositions.empty() && path.localPositions.size() != path.worldPositions.size()) {
        throw Engine::ContentError("worldPositions", "as many points as localPositions (" +
                                                         std::to_string(path.localPositions.size()) +
                                                         "), not " +
                                                         std::to_string(path.worldPositions.size()));
    }
    // Tested last so that it covers derived points too: one local point and no world points gives
    // one world point, which is refused here.
    if (path.worldPositions.size() < 2) {
        throw Engine::ContentError("localPositions", "a path needs at least two points");
    }
}

}  // namespace ZeltoGame::Templates::Path
