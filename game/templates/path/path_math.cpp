/*
 * Moves a walker along a polyline by carrying its distance from segment to segment, and finds the
 * walker nearest to a position. The functions keep no state: the path is passed to each call, and
 * the walker holds the segment index, the distance along it and the resulting position. Index and
 * distance decide where a walk continues; the position is only written, never read back.
 */
#include "game/templates/path/path_math.h"

#include "base/assert.h"
#include "engine/math/mathf.h"
#include "lib/math/vec3_math.h"

#include <cstddef>

namespace ZeltoGame::Templates::Path {

using Engine::Vector3;

namespace {

void AssertPath(std::span<const Vector3> path) {
    ZELTO_ASSERT(path.size() >= 2, "a path has at least two points");
}

const Vector3& At(std::span<const Vector3> path, int idx) {
    ZELTO_ASSERT(idx >= 0 && static_cast<std::size_t>(idx) < path.size(), "no path point at that index");
    return path[static_cast<std::size_t>(idx)];
}

int LastIdx(std::span<const Vector3> path) {
    return static_cast<int>(path.size()) - 1;
}

float SegmentLength(std::span<const Vector3> path, int i) {
    return Vector3::Distance(At(path, i), At(path, i + 1));
}

}  // namespace

PathWalker PathMath::GetStartWalker(std::span<const Vector3> path) {
    AssertPath(path);
    return {0, 0.0f, path.front()};
}

PathWalker PathMath::GetEndWalker(std::span<const Vector3> path) {
    AssertPath(path);
    const int last = LastIdx(path);
    // The end is given as the last segment at full length, unlike the {last, 0} that Walk leaves.
    // For points at x = 0, 3, 5 this is {1, 2}, while Walk ends on {2, 0}.
    return {last - 1, SegmentLength(path, last - 1), path.back()};
}

bool PathMath::Walk(std::span<const Vector3> path, PathWalker& pathWalker, float movement) {
    AssertPath(path);
    // Measured from the start of the current segment. With points at x = 0, 3, 5, walker {0, 1}
    // and movement 3: d = 4 is not below 3, so segment 1 is tried with d = 1, which is below 2,
    // giving x = 4.
    float d = pathWalker.currentDistanceToIdx + movement;
    while (pathWalker.currentIdx < LastIdx(path)) {
        const int i = pathWalker.currentIdx;
        const float length = SegmentLength(path, i);
        // Strict, so with d at 0 or more a segment of length 0 never gets in and the division
        // below cannot be by 0.
        if (d < length) {
            pathWalker.currentDistanceToIdx = d;
            pathWalker.currentPosition = At(path, i) + (At(path, i + 1) - At(path, i)) / length * d;
            return false;
        }
        pathWalker.currentIdx = i + 1;
        d -= length;
    }
    pathWalker = {LastIdx(path), 0.0f, path.back()};
    return true;
}

bool PathMath::WalkBack(std::span<const Vector3> path, PathWalker& pathWalker, float movement) {
    AssertPath(path);
    pathWalker.currentDistanceToIdx -= movement;
    // A negative distance is owed to the segment before. With points at x = 0, 3, 5, {1, 1} walked
    // back by 3 has -2, then on segment 0 has -2 + 3 = 1, giving x = 1.
    while (pathWalker.currentDistanceToIdx < 0.0f) {
        --pathWalker.currentIdx;
        if (pathWalker.currentIdx < 0) {
            pathWalker = GetStartWalker(path);
            return false;
        }
        pathWalker.currentDistanceToIdx += SegmentLength(path, pathWalker.currentIdx);
    }
    if (pathWalker.currentIdx < 0) {
        pathWalker = GetStartWalker(path);
        return false;
    }
    pathWalker.currentPosition = GetPosition(path, pathWalker.currentIdx, pathWalker.currentDistanceToIdx);
    return true;
}

Vector3 PathMath::GetPosition(std::span<const Vector3> path, int currentIdx, float currentDistanceToIdx) {
    // A walker left on the last point by Walk and walked back by 0 has no segment ahead.
    if (currentIdx == LastIdx(path)) {
        return At(path, currentIdx);
    }
    const Vector3 direction = (At(path, currentIdx + 1) - At(path, currentIdx)).Normalized();
    return At(path, currentIdx) + direction * currentDistanceToIdx;
}

float PathMath::GetLength(std::span<const Vector3> path) noexcept {
    float length = 0.0f;
    // Written as i + 1 < size because size - 1 would wrap round for an empty path.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        length += Vector3::Distance(path[i], path[i + 1]);
    }
    return length;
}

PathWalker PathMath::GetClosestPointOnPath(std::span<const Vector3> path, Vector3 pos) {
    AssertPath(path);
    PathWalker best{0, 0.0f, path.front()};
    float bestSqrDistance = Engine::Mathf::Infinity;
    for (int i = 0; i < LastIdx(path); ++i) {
        const Vector3 c =
            ZeltoLib::Math::Vec3Math::GetClosestPointOnLineSegment(pos, At(path, i), At(path, i + 1));
        const float sqrDistance = (c - pos).SqrMagnitude();
        // Strict, so a corner shared by two segments is reported as the end of the earlier one,
        // not as distance 0 on the later.
        if (sqrDistance < bestSqrDistance) {
            bestSqrDistance = sqrDistance;
            best = {i, Vector3::Distance(At(path, i), c), c};
        }
    }
    return best;
}

}  // namespace ZeltoGame::Templates::Path
