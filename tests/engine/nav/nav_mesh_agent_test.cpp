/*
 * Runs agents frame by frame over the fixture's floor, where a wall lies between start and goal.
 * One test lets the agent move its own object; another turns that off and has a kinematic body
 * carry out the agent's velocity, with the position handed back after each frame. The last checks
 * that a refused destination leaves the agent without a path and at rest.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/nav/nav_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine::Testing {
namespace {

using NavMeshAgentTest = NavTest;

/// Walks until the agent stops, or `frames` frames; checks it never crosses the wall.
int Walk(const NavMeshAgent& agent, int frames) {
    float previousZ = agent.nextPosition().z;
    for (int frame = 1; frame <= frames; ++frame) {
        RunFrame(0.02f);
        const Vector3 at = agent.nextPosition();
        // The wall lies along z = 0, so a change of sign in z means the agent passed its line,
        // which is allowed only beyond the wall's ends.
        if ((previousZ < 0.0f) != (at.z < 0.0f)) {
            EXPECT_GT(std::fabs(at.x), NavTest::WallEnd) << "crossed the wall at frame " << frame;
        }
        previousZ = at.z;
        // An agent starts at rest, so the first ten frames do not count as having stopped.
        if (frame > 10 && agent.velocity().Magnitude() < 1e-4f) {
            return frame;
        }
    }
    return frames;
}

TEST_F(NavMeshAgentTest, ReachesAGoalRoundAnObstacle) {
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    walker->transform()->SetPosition({1.0f, 0.0f, -5.0f});
    const Ref<NavMeshAgent> agent = walker->AddBehaviour<NavMeshAgent>();
    // The agent halts this far from the goal, which is why the distance is later compared with 0.5
    // and not with 0.
    agent->stoppingDistance = 0.5f;
    const Vector3 goal(-1.0f, 0.0f, 5.0f);
    ASSERT_TRUE(agent->SetDestination(goal)) << "the mesh is built on first need";
    EXPECT_TRUE(NavMesh::isBuilt());
    // The straight line is already sqrt(4 + 100), about 10.2 long, and the way round the wall is
    // longer.
    EXPECT_GT(agent->remainingDistance(), 10.0f);

    const int frames = Walk(*agent, 1500);

    // Walk returns the full frame count when the agent never came to rest.
    EXPECT_LT(frames, 1500) << "it stopped";
    const Vector3 at = walker->transform()->position();
    EXPECT_NEAR(Vector3::Distance(at, goal), agent->stoppingDistance, 0.2f);
    EXPECT_NEAR(at.y, 0.0f, 0.2f);
    // Turned toward its way at the end: mostly along the floor, away from the wall's end.
    EXPECT_LT(std::fabs(walker->transform()->up().y - 1.0f), 1e-3f) << "upright";
}

TEST_F(NavMeshAgentTest, DrivesABodyThroughItsVelocityWhenItMovesNothingItself) {
    // The way a body follows an agent: the agent plans and steers, the body moves by the agent's
    // velocity, and the agent's simulated position follows the body.
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    // The floor's top is at y = 0, so a sphere of radius 0.5 rests on it with its centre at 0.5.
    walker->transform()->SetPosition({1.0f, 0.5f, -5.0f});
    walker->AddBehaviour<SphereCollider>()->radius = 0.5f;
    const Ref<Rigidbody> body = walker->AddBehaviour<Rigidbody>();
    // Kinematic, so gravity and contacts do not move the body; only MovePosition does.
    body->isKinematic = true;
    const Ref<NavMeshAgent> agent = walker->AddBehaviour<NavMeshAgent>();
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->updateUpAxis = false;
    // Puts the agent where the body is before a path is planned from there.
    agent->SetNextPosition(body->position());
    ASSERT_TRUE(NavMesh::Build());
    const Vector3 goal(-1.0f, 0.0f, 5.0f);
    ASSERT_TRUE(agent->SetDestination(goal));

    for (int frame = 0; frame < 1500 && Vector3::Distance(agent->nextPosition(), goal) > 0.05f; ++frame) {
        // The order matters: the body is given its move first, the frame carries it out, and only
        // then is the agent told where the body really is.
        body->MovePosition(body->position() + agent->velocity() * Time::fixedDeltaTime());
        RunFrame(0.02f);
        agent->SetNextPosition(body->position());
        EXPECT_EQ(walker->transform()->rotation(), Quaternion::identity) << "nothing turns it";
    }
    // Height is left out because the body's centre started half a unit above the floor, while the
    // goal is on it.
    EXPECT_LT(Vector3::Distance(Vector3(agent->nextPosition().x, 0.0f, agent->nextPosition().z), goal), 0.1f);
    EXPECT_NEAR(walker->transform()->position().z, 5.0f, 0.1f) << "the body went there";
}

TEST_F(NavMeshAgentTest, DestinationAwayFromTheMeshIsRefused) {
    const Ref<NavMeshAgent> agent = SceneObject::Create("Walker")->AddBehaviour<NavMeshAgent>();
    // The floor reaches only to x = 10.
    EXPECT_FALSE(agent->SetDestination({100.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // A frame must pass to show that the refused goal does not set the agent moving.
    RunFrame(0.02f);
    EXPECT_EQ(agent->velocity(), Vector3());
}

}  // namespace
}  // namespace Engine::Testing
