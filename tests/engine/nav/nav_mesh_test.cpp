/*
 * Builds navigation meshes from box colliders and checks the paths and nearest points found on
 * them. The fixture supplies a floor and a wall; tests add boxes and call Build again, because the
 * mesh must be rebuilt to take in new obstacles. Path status separates three cases: the goal is
 * reached, only approached, or not on the mesh at all.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/nav/nav_test_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

using NavMeshTest = NavTest;

TEST_F(NavMeshTest, PathGoesRoundTheObstacle) {
    ASSERT_TRUE(NavMesh::Build());
    // Both ends have x = 0, so the direct line runs through the middle of the wall.
    const NavMeshPath path = NavMesh::CalculatePath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3U) << "a turn at the wall's end";
    EXPECT_NEAR(path.corners.front().z, -5.0f, 0.2f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.2f);
    for (const Vector3& corner : path.corners) {
        EXPECT_NEAR(corner.y, 0.0f, 0.2f) << "on the floor";
    }
    bool roundTheEnd = false;
    for (const Vector3& corner : path.corners) {
        roundTheEnd = roundTheEnd || std::fabs(corner.x) > WallEnd;
    }
    EXPECT_TRUE(roundTheEnd);
    // Two straight legs by way of the wall's end have this length, each the diagonal of WallEnd
    // and 5; 0.5 is allowed for inexact ends and corners.
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(WallEnd * WallEnd + 25.0f) - 0.5f);
}

TEST_F(NavMeshTest, LeavesOutTriggersAndBodiesAndTellsWhatCannotBeReached) {
    // A box inside walls on every side: its floor is cut off.
    MakeBox("North", {0.0f, 1.0f, 9.0f}, {20.0f, 2.0f, 1.0f});
    MakeBox("East", {9.0f, 1.0f, 4.5f}, {1.0f, 2.0f, 10.0f});
    MakeBox("West", {-9.0f, 1.0f, 4.5f}, {1.0f, 2.0f, 10.0f});
    // Covers x from 6 to 9 and so closes the gap on the right for good.
    const Ref<SceneObject> gate = MakeBox("Gate", {7.5f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f});
    // This trigger and the crate below stand in the left gap, x from -9 to -6. If either counted
    // as an obstacle, the first path could not be complete.
    MakeBox("Ghost", {-7.5f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f})->GetBehaviour<BoxCollider>()->isTrigger = true;
    MakeBox("Crate", {-7.5f, 1.5f, 0.0f}, {3.0f, 3.0f, 1.0f})->AddBehaviour<Rigidbody>()->isKinematic = true;
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_EQ(NavMesh::CalculatePath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).status,
              NavMeshPathStatus::PathComplete)
        << "the trigger and the body's collider block nothing";

    // Same place and size as the trigger, but a plain static collider, so after the rebuild the
    // last way through is shut.
    MakeBox("Plug", {-7.5f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f});
    ASSERT_TRUE(NavMesh::Build());
    const NavMeshPath path = NavMesh::CalculatePath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // A partial path ends on the start's side of the wall.
    EXPECT_LT(path.corners.back().z, 0.0f) << "as near as it gets";
    // x = 50 is far off the floor, so there is no point on the mesh to aim for, and the result is
    // invalid rather than partial.
    EXPECT_EQ(NavMesh::CalculatePath({0.0f, 0.0f, -5.0f}, {50.0f, 0.0f, 0.0f}).status,
              NavMeshPathStatus::PathInvalid);
    // The point is 1 above the floor, within the radius of 1.5. The assertion comes first because
    // the next line dereferences the result.
    ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 1.0f, -3.0f}, 1.5f));
    EXPECT_NEAR(NavMesh::SamplePosition({3.0f, 1.0f, -3.0f}, 1.5f)->y, 0.0f, 0.2f);
    // At 5 above the floor, nothing lies within 1.5.
    EXPECT_FALSE(NavMesh::SamplePosition({3.0f, 5.0f, -3.0f}, 1.5f));
}

TEST_F(NavMeshTest, WithoutStaticCollidersThereIsNoMesh) {
    // Clears away the floor and wall that the fixture's constructor made.
    ResetForTests();
    const LogCapture log;
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("navigation mesh: no static collider to walk on"));
    // A query without a mesh reports an invalid path.
    EXPECT_EQ(NavMesh::CalculatePath({}, {1.0f, 0.0f, 0.0f}).status, NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace Engine::Testing
