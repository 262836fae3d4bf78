/*
 * Pins down the arithmetic of walking along a list of points, without a scene or objects. A walker
 * holds the index of the point behind it, the distance walked from that point and the resulting
 * position, and the walks change it in place. Most cases share one straight path, so an expected x
 * is also the distance from the start. The two directions differ at their limits: walking forward
 * reports reaching the end, even exactly, while walking back reports whether the move stayed on
 * the path.
 */
#include "game/templates/path/path_math.h"

#include "tests/game/templates/path/path_test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Templates::Path {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using Testing::WalkerNear;

// Two segments of unequal length, 1 and 2, so that mixing up their lengths shows in the results.
const std::vector<Vector3> Line{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};

TEST(PathMath, Lengths) {
    EXPECT_EQ(PathMath::GetLength(Line), 3.0f);
    EXPECT_EQ(PathMath::GetLength(std::vector<Vector3>{{1, 2, 3}}), 0.0f);
    EXPECT_EQ(PathMath::GetLength(std::vector<Vector3>{}), 0.0f);
}

TEST(PathMath, WalkingForward) {
    const struct {
        float movement;
        PathWalker expected;
        bool reachedEnd;
    } cases[] = {
        {0.0f, {0, 0.0f, {0, 0, 0}}, false},
        {0.5f, {0, 0.5f, {0.5f, 0, 0}}, false},
        // Reaching a point exactly: the next segment at distance 0.
        {1.0f, {1, 0.0f, {1, 0, 0}}, false},
        {2.5f, {1, 1.5f, {2.5f, 0, 0}}, false},
        {3.0f, {2, 0.0f, {3, 0, 0}}, true},
        {5.0f, {2, 0.0f, {3, 0, 0}}, true},
    };
    // A move of 2.5 uses up 1 on the first segment and leaves 1.5 on the second. A move of 5 stops
    // at the last point and drops the excess 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movement);
        PathWalker walker = PathMath::GetStartWalker(Line);
        EXPECT_EQ(PathMath::Walk(Line, walker, c.movement), c.reachedEnd);
        EXPECT_PRED_FORMAT3(WalkerNear, c.expected, walker, 1e-6f);
    }
    // The end walker is expressed as distance 2 on segment 1. Even a move of 0 turns that into
    // index 2 at distance 0, the form a finished forward walk has.
    PathWalker end = PathMath::GetEndWalker(Line);
    EXPECT_TRUE(PathMath::Walk(Line, end, 0.0f));
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{2, 0.0f, {3, 0, 0}}), end, 0.0f);

    // A segment of length 0 is passed over.
    const std::vector<Vector3> repeated{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    // 1 of the 1.5 is spent on segment 0, nothing on segment 1, and 0.5 remains for segment 2.
    PathWalker walker = PathMath::GetStartWalker(repeated);
    EXPECT_FALSE(PathMath::Walk(repeated, walker, 1.5f));
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{2, 0.5f, {1.5f, 0, 0}}), walker, 1e-6f);
}

TEST(PathMath, WalkingBack) {
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{1, 2.0f, {3, 0, 0}}), PathMath::GetEndWalker(Line), 0.0f);
    const struct {
        float movement;
        PathWalker expected;
        bool onPath;
    } cases[] = {
        {0.5f, {1, 1.5f, {2.5f, 0, 0}}, true},
        {2.0f, {1, 0.0f, {1, 0, 0}}, true},
        {2.5f, {0, 0.5f, {0.5f, 0, 0}}, true},
        // Reaching the start exactly is still on the path; only passing it is not.
        {3.0f, {0, 0.0f, {0, 0, 0}}, true},
        {10.0f, {0, 0.0f, {0, 0, 0}}, false},
    };
    // From distance 2 on segment 1, a move of 2.5 uses those 2 and takes the other 0.5 off segment
    // 0, leaving 1 - 0.5 = 0.5. A move of exactly 2 stays on segment 1 at distance 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movement);
        PathWalker walker = PathMath::GetEndWalker(Line);
        EXPECT_EQ(PathMath::WalkBack(Line, walker, c.movement), c.onPath);
        EXPECT_PRED_FORMAT3(WalkerNear, c.expected, walker, 1e-6f);
    }
}

TEST(PathMath, AWalkerLeftOnTheLastPointWalksBack) {
    PathWalker walker = PathMath::GetStartWalker(Line);
    ASSERT_TRUE(PathMath::Walk(Line, walker, 10.0f));
    // No segment lies after the last point: a move of 0 stays on it.
    EXPECT_TRUE(PathMath::WalkBack(Line, walker, 0.0f));
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{2, 0.0f, {3, 0, 0}}), walker, 0.0f);
    // Index 2 has no segment of its own, so the walker enters segment 1 from its far end: 2 - 1 =
    // 1.
    EXPECT_TRUE(PathMath::WalkBack(Line, walker, 1.0f));
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{1, 1.0f, {2, 0, 0}}), walker, 1e-6f);
}

TEST(PathMath, PositionsOnSegments) {
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2.5f, 0, 0), PathMath::GetPosition(Line, 1, 1.5f), 0.0f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(4, 0, 0), PathMath::GetPosition(Line, 1, 3.0f), 0.0f)
        << "not bounded by the segment";
    const std::vector<Vector3> repeated{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    // Such a segment has no direction to go along, so the distance is ignored and its point is
    // returned.
    EXPECT_EQ(PathMath::GetPosition(repeated, 1, 5.0f), Vector3(1, 0, 0)) << "a segment of length 0";
}

TEST(PathMath, ClosestPoints) {
    // The point is projected onto x = 2, which is 1 past the point at index 1.
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{1, 1.0f, {2, 0, 0}}),
                        PathMath::GetClosestPointOnPath(Line, {2, 5, 0}), 1e-6f);
    // A point before the start is held to the start, not projected onto the line's extension.
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{0, 0.0f, {0, 0, 0}}),
                        PathMath::GetClosestPointOnPath(Line, {-4, 1, 0}), 0.0f);
    // Equally near both segments, at their shared corner: the first of them.
    const std::vector<Vector3> corner{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    // The nearest place is (2, 0, 0) on both segments, so the result is the end of segment 0, at
    // distance 2, and not the start of segment 1.
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{0, 2.0f, {2, 0, 0}}),
                        PathMath::GetClosestPointOnPath(corner, {3, -1, 0}), 0.0f);
}

}  // namespace
}  // namespace ZeltoGame::Templates::Path
