/*
 * Runs NavAgentSystem over a small nav scene and checks how it divides the work between a
 * NavMeshAgent and the Rigidbody beside it. The agent supplies the velocity and the way to go,
 * while the body carries out the movement and the turning. Binding must therefore switch off the
 * agent's own updates first. For an inactive agent the direction reverses, and the agent is
 * brought to where its body stands.
 */
#include "game/targets/nav_agent_system.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine_module.h"
#include "engine/scene/transform.h"
#include "game/targets/nav_agent_comp.h"
#include "integration/systems/level_loading_system.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Systems {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Zelto::ZeltoEcsIntegration::Testing::TestLevelController;

/// A floor to walk on and four agents bound to entities: a kinematic walker at (0, 0, 6) facing +z, a
/// dynamic one at (-6, 0, 0) facing +x, one standing on the origin turned 45 degrees, and an inactive
/// one at (5, 0, 5). Nothing sets a destination, so the active ones head for the origin.
class NavAgentSystemTest : public Testing::GameTest {
  protected:
    // The nav module and the list of systems come before Load, because the scene brings in the
    // agents and the level that use them.
    void SetUp() override {
        Engine::InstallModule<Engine::NavModule>();
        TestLevelController::UseSystems<Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem,
                                        NavAgentSystem>();
        Load("scenes/dormant_nav");
    }
    static Engine::Ref<Engine::Rigidbody> Body(const char* name) {
        return Object(name)->GetBehaviour<Engine::Rigidbody>();
    }
};

TEST_F(NavAgentSystemTest, BindingHandsTheObjectsMotionFromTheAgentToTheBody) {
    const Components::NavAgentComp& nav = EntityOf("/Walker").GetComponent<Components::NavAgentComp>();
    EXPECT_EQ(nav.agent, Object("/Walker")->GetBehaviour<Engine::NavMeshAgent>());
    EXPECT_FLOAT_EQ(nav.turningSpeed, 10.0f);
    EXPECT_FLOAT_EQ(nav.stoppingDistance, 0.5f);
    EXPECT_TRUE(nav.active);
    EXPECT_EQ(nav.targetPos, Vector3::zero);
    // With these flags off the agent does not write the object's position, rotation or up axis,
    // which would otherwise compete with what the body does.
    EXPECT_FALSE(nav.agent->updatePosition);
    EXPECT_FALSE(nav.agent->updateRotation);
    EXPECT_FALSE(nav.agent->updateUpAxis);
}

TEST_F(NavAgentSystemTest, ActiveBodiesTurnAtAHundredDegreesASecondAndMoveAtTheAgentsVelocity) {
    driver_.RunFrames(10);  // 0.2 s: 20 degrees of turn
    const Engine::Ref<Engine::Rigidbody> walker = Body("/Walker");
    // The walker starts out facing +z, so its angle from identity is the turn made so far. The
    // origin lies behind it, 180 degrees away, so after 20 degrees it is still turning at the full
    // rate.
    EXPECT_NEAR(Quaternion::Angle(walker->rotation(), Quaternion::identity), 20.0f, 0.1f);
    EXPECT_LT(walker->position().z, 6.0f) << "the kinematic walker moves toward the origin";
    // The turn shows in the rotation while no spin is left on the body, which would carry on
    // turning it.
    EXPECT_EQ(walker->angularVelocity(), Vector3::zero);
    EXPECT_EQ(Object("/Walker")->GetBehaviour<Engine::NavMeshAgent>()->destination().z, 0.0f);

    const Engine::Ref<Engine::Rigidbody> pusher = Body("/Pusher");
    EXPECT_GT(pusher->position().x, -6.0f) << "the dynamic body takes the agent's velocity";
    EXPECT_NEAR(Quaternion::Angle(pusher->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f)
        << "it already faces the origin";

    // On its target the body has no direction to face, since the difference of the two positions
    // is zero; its 45 degrees must survive.
    EXPECT_NEAR(Quaternion::Angle(Body("/Arrived")->rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.01f)
        << "a body on its target is not turned";
}

TEST_F(NavAgentSystemTest, AnInactiveAgentIsNotSteeredButFollowsItsBody) {
    const Engine::Ref<Engine::Rigidbody> parked = Body("/Parked");
    Object("/Parked")->transform()->SetPosition({4, 0, 3});
    driver_.RunFrames(3);
    // Compared exactly: steering toward the origin would have moved the body off this spot within
    // the three frames.
    EXPECT_EQ(parked->position(), Vector3(4, 0, 3));
    // The agent keeps a position of its own, so it is read separately. It began at (5, 0, 5) and
    // has to arrive near (4, 0, 3) with the body.
    const Vector3 agentAt = Object("/Parked")->GetBehaviour<Engine::NavMeshAgent>()->nextPosition();
    EXPECT_NEAR(agentAt.x, 4.0f, 0.05f);
    EXPECT_NEAR(agentAt.z, 3.0f, 0.05f);
}

}  // namespace
}  // namespace ZeltoGame::Systems
