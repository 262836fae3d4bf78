/*
 * Checks that joints form, hold or turn their bodies, and let go. A test sets up its bodies and
 * joints, steps the simulation, and then asks isFormed or compares poses, with tolerances that
 * leave room for the solver. Some tests then change a joint or a body and look again.
 */
#include "engine/physics/joint.h"

#include "engine/physics/character_joint.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_test_fixture.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

using JointTest = PhysicsTest;

// A joint without a connectedBody holds to the world, one with it only to that body. The tied box
// starts 1.5 above the loose one, and that offset has to last through the fall.
TEST_F(JointTest, FixedJointHoldsItsBodyToTheWorldOrToTheConnectedBody) {
    const Ref<SceneObject> hanging = MakeBox("Hanging", {0.0f, 5.0f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<FixedJoint> hook = hanging->AddBehaviour<FixedJoint>();
    const Ref<SceneObject> loose = MakeBox("Loose", {3.0f, 5.0f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<SceneObject> tied = MakeBox("Tied", {3.0f, 6.5f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    tied->AddBehaviour<FixedJoint>()->connectedBody = loose->GetBehaviour<Rigidbody>();

    Steps(50);

    EXPECT_TRUE(hook->isFormed());
    EXPECT_NEAR(hanging->transform()->position().y, 5.0f, 0.01f) << "held in place";
    const float fall = 5.0f - loose->transform()->position().y;
    EXPECT_GT(fall, 2.0f) << "the pair falls";
    EXPECT_NEAR(tied->transform()->position().y - loose->transform()->position().y, 1.5f, 0.02f)
        << "together";

    hook->SetEnabled(false);
    // Disabling takes the joint out of force at once, before any further step.
    EXPECT_FALSE(hook->isFormed());
    Steps(10);
    EXPECT_LT(hanging->transform()->position().y, 4.9f) << "let go";
}

// Lonely has no Rigidbody, so its joint has nothing to hold. For the arm, deactivating the
// connected body ends the joint at once, and the next step must not form it again.
TEST_F(JointTest, JointWithoutABodyOrWithAGoneConnectedBodyDoesNothing) {
    const Ref<SceneObject> lonely = SceneObject::Create("Lonely");
    const Ref<CharacterJoint> joint = lonely->AddBehaviour<CharacterJoint>();
    Steps();
    EXPECT_FALSE(joint->isFormed());

    const Ref<SceneObject> arm = MakeBox("Arm", {}, Vector3::one, BodyKind::Dynamic);
    const Ref<SceneObject> body = MakeBox("Body", {0.0f, 2.0f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<CharacterJoint> shoulder = arm->AddBehaviour<CharacterJoint>();
    shoulder->connectedBody = body->GetBehaviour<Rigidbody>();
    Steps();
    EXPECT_TRUE(shoulder->isFormed());
    body->SetActive(false);
    EXPECT_FALSE(shoulder->isFormed());
    Steps();
    EXPECT_FALSE(shoulder->isFormed());
}

TEST_F(JointTest, CharacterJointProjectionPullsADriftingBodyBack) {
    // A heavy limb hung on a light, fast body: the solver lets the anchor drift; projection keeps
    // it within the distance.
    Physics::SetGravity({});
    const Ref<SceneObject> torso = MakeBox("Torso", {0.0f, 0.0f, 0.0f}, Vector3::one, BodyKind::Kinematic);
    const Ref<SceneObject> limb = MakeBox("Limb", {0.0f, -1.0f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    limb->GetBehaviour<Rigidbody>()->mass = 50.0f;
    const Ref<CharacterJoint> joint = limb->AddBehaviour<CharacterJoint>();
    joint->connectedBody = torso->GetBehaviour<Rigidbody>();
    joint->enableProjection = true;
    joint->projectionDistance = 0.05f;
    Steps();
    for (int i = 1; i <= 10; ++i) {
        // The torso jumps 2 units a step, forty times the projection distance of 0.05, so a limb
        // left behind exceeds the bound at the first jump.
        torso->transform()->SetPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
        Steps();
        const float gap = Vector3::Distance(limb->transform()->position(),
                                            torso->transform()->position() + Vector3(0.0f, -1.0f, 0.0f));
        EXPECT_LE(gap, 0.05f + 1e-3f) << "step " << i;
    }
}

TEST_F(JointTest, ConfigurableJointDriveTurnsTheBodyToItsTarget) {
    Physics::SetGravity({});
    const Ref<SceneObject> wheel = MakeBox("Wheel", {}, Vector3::one, BodyKind::Dynamic);
    wheel->GetBehaviour<Rigidbody>()->angularDrag = 0.0f;
    const Ref<ConfigurableJoint> joint = wheel->AddBehaviour<ConfigurableJoint>();
    joint->angularXDrive = {50.0f, 10.0f, 1000.0f};
    joint->angularYZDrive = {50.0f, 10.0f, 1000.0f};
    // This step runs while the wheel is unturned, which makes identity its starting rotation.
    // Identity times the inverse of -60 degrees about up is +60, the angle expected below.
    Steps();
    // The body turns toward its starting rotation times the inverse of the target.
    joint->targetRotation = Quaternion::AngleAxis(-60.0f, Vector3::up);
    Steps(200);
    EXPECT_LT(Quaternion::Angle(wheel->transform()->rotation(), Quaternion::AngleAxis(60.0f, Vector3::up)),
              2.0f);
    EXPECT_NEAR(wheel->transform()->position().Magnitude(), 0.0f, 1e-3f) << "the anchor holds";

    // The turn is about up, which this drive powers. The wheel stands near 60 degrees, and without
    // force it must stay beyond 50 although the target is back at 0.
    joint->angularYZDrive.maximumForce = 0.0f;
    joint->targetRotation = Quaternion::identity;
    Steps(200);
    EXPECT_GT(Quaternion::Angle(wheel->transform()->rotation(), Quaternion::identity), 50.0f)
        << "a drive without force turns nothing";
}

}  // namespace
}  // namespace Engine::Testing
