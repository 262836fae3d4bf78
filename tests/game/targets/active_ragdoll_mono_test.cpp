/*
 * Checks how a physics ragdoll is tied to a reference skeleton. The fixture builds two matching
 * bone trees by hand and leaves the ragdoll inactive, so each test can finish its settings before
 * activating it. After activation the joints copy the reference bones' rotations frame by frame,
 * while Setup, called separately, pins the hips together and changes the joint settings. Bones are
 * paired by name, which is why both trees use the same names.
 */
#include "game/targets/active_ragdoll_mono.h"

#include "engine/anim/animator.h"
#include "engine/math/quaternion.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <string>

namespace ZeltoGame::Mono {
namespace {

using Engine::Ref;
using Engine::SceneObject;

Ref<SceneObject> Child(const std::string& name, const Ref<SceneObject>& parent) {
    return SceneObject::Create(name, parent->transform());
}

/// A reference skeleton (Hips, Spine under it, Arm under Spine) and a ragdoll with the same bones, the
/// ragdoll's Spine and Arm jointed to the body above them.
class ActiveRagdollMonoTest : public Testing::GameTest {
  protected:
    // The ragdoll is switched off before any behaviour is added, so the mono isn't activated until
    // its two roots are set and a test calls SetActive(true).
    ActiveRagdollMonoTest() {
        Load("scenes/joysticks");
        reference = SceneObject::Create("Reference");
        const Ref<SceneObject> refHips = Child("Hips", reference);
        Child("Arm", Child("Spine", refHips));

        ragdoll = SceneObject::Create("Ragdoll");
        ragdoll->SetActive(false);
        hips = Child("Hips", ragdoll);
        hips->AddBehaviour<Engine::Rigidbody>();
        spine = Child("Spine", hips);
        // A start rotation other than identity, so that the joint test can tell whether the bone's
        // initial pose enters the target rotation.
        spine->transform()->SetLocalRotation(Engine::Quaternion::Euler(10, 0, 0));
        spine->AddBehaviour<Engine::Rigidbody>();
        spineJoint = spine->AddBehaviour<Engine::ConfigurableJoint>();
        const Ref<SceneObject> arm = Child("Arm", spine);
        arm->AddBehaviour<Engine::Rigidbody>();
        // The arm carries both joint kinds: the CharacterJoint is there for the projection check
        // in the Setup test and isn't counted among the mono's joints.
        arm->AddBehaviour<Engine::CharacterJoint>();
        armJoint = arm->AddBehaviour<Engine::ConfigurableJoint>();

        mono = ragdoll->AddBehaviour<ActiveRagdollMono>();
        mono->referenceRoot = reference->transform();
        mono->ragdollRoot = ragdoll->transform();
    }

    Ref<SceneObject> reference;
    Ref<SceneObject> ragdoll;
    Ref<SceneObject> hips;
    Ref<SceneObject> spine;
    Ref<Engine::ConfigurableJoint> spineJoint;
    Ref<Engine::ConfigurableJoint> armJoint;
    Ref<ActiveRagdollMono> mono;
};

TEST_F(ActiveRagdollMonoTest, GetChildPrefersADirectChildToADeeperOneFoundEarlier) {
    // Reference: Hips (Spine (Arm)). Adding a direct "Arm" after Hips: it wins over Hips/Spine/Arm.
    const Ref<Engine::Transform> deepArm = reference->transform()->Find("Hips")->Find("Spine")->Find("Arm");
    // With no direct child of that name, the search goes down through Hips and Spine.
    EXPECT_EQ(ActiveRagdollMono::GetChild(reference->transform(), "Arm"), deepArm);
    // Created after Hips, so a plain depth-first walk would meet the deeper Arm first.
    const Ref<SceneObject> directArm = Child("Arm", reference);
    EXPECT_EQ(ActiveRagdollMono::GetChild(reference->transform(), "Arm"), directArm->transform());
    EXPECT_EQ(ActiveRagdollMono::GetChild(reference->transform(), "Spine"),
              reference->transform()->Find("Hips")->Find("Spine"));
    // A name found nowhere in the tree gives an empty reference.
    EXPECT_FALSE(ActiveRagdollMono::GetChild(reference->transform(), "Tail"));
}

TEST_F(ActiveRagdollMonoTest, ItsJointsFollowTheReferenceBonesOfTheirNamesWithTheirDrives) {
    // Set before activation, so it is in place when the ragdoll starts up; the frame below expects
    // it in both joints' drives.
    mono->spring = 80.0f;
    ragdoll->SetActive(true);
    // The two ConfigurableJoints, on Spine and Arm; Hips has a body but no joint.
    ASSERT_EQ(mono->joints().size(), 2U);
    EXPECT_FLOAT_EQ(hips->GetBehaviour<Engine::Rigidbody>()->drag, 0.5f);
    EXPECT_FLOAT_EQ(spine->GetBehaviour<Engine::Rigidbody>()->drag, 0.5f);

    const Ref<Engine::Transform> refSpine = reference->transform()->Find("Hips")->Find("Spine");
    // Turned after activation, so the result must come from the frame's update and not from the
    // pose at startup.
    refSpine->SetLocalRotation(Engine::Quaternion::Euler(0, 30, 0));
    driver_.RunFrame();
    for (const Ref<Engine::ConfigurableJoint>& joint : {spineJoint, armJoint}) {
        EXPECT_FLOAT_EQ(joint->angularXDrive.positionSpring, 80.0f);
        EXPECT_FLOAT_EQ(joint->angularYZDrive.positionDamper, 0.5f);
        EXPECT_FLOAT_EQ(joint->angularYZDrive.maximumForce, 0.5f);
    }
    // The target is the inverse of the reference bone's current local rotation times the ragdoll
    // bone's own start rotation: here the inverse of 30 degrees about y, times 10 degrees about x.
    const Engine::Quaternion expected = Engine::Quaternion::Inverse(Engine::Quaternion::Euler(0, 30, 0)) *
                                        Engine::Quaternion::Euler(10, 0, 0);
    EXPECT_NEAR(Engine::Quaternion::Angle(spineJoint->targetRotation, expected), 0.0f, 0.01f);
    // Neither Arm was ever rotated, so the same formula gives identity.
    EXPECT_NEAR(Engine::Quaternion::Angle(armJoint->targetRotation, Engine::Quaternion::identity), 0.0f,
                0.01f);
}

TEST_F(ActiveRagdollMonoTest, SetupPinsTheRagdollsHipsToTheReferencesAndProjectsEveryJoint) {
    // Both animators must name their hips before Setup runs; the Hips bones it joins are these
    // two.
    reference->AddBehaviour<Engine::Animator>()->hips = reference->transform()->Find("Hips");
    ragdoll->AddBehaviour<Engine::Animator>()->hips = hips->transform();
    ragdoll->SetActive(true);
    mono->Setup();

    // The fixture gave the reference hips no Rigidbody, so finding one shows that Setup added it.
    const Ref<Engine::Rigidbody> anchor =
        reference->transform()->Find("Hips")->sceneObject()->GetBehaviour<Engine::Rigidbody>();
    ASSERT_TRUE(anchor);
    // Kinematic, so the joint can't drag the reference skeleton along with the ragdoll.
    EXPECT_TRUE(anchor->isKinematic);
    const Ref<Engine::FixedJoint> pin = hips->GetBehaviour<Engine::FixedJoint>();
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->connectedBody, anchor);
    EXPECT_EQ(spineJoint->projectionMode, Engine::JointProjectionMode::PositionAndRotation);
    EXPECT_FALSE(spineJoint->enablePreprocessing);
    // A CharacterJoint has a simple projection switch where the ConfigurableJoint has a mode, so
    // each kind is checked through its own field.
    const Ref<Engine::CharacterJoint> character =
        armJoint->sceneObject()->GetBehaviour<Engine::CharacterJoint>();
    EXPECT_TRUE(character->enableProjection);
    EXPECT_FALSE(pin->enablePreprocessing);
}

}  // namespace
}  // namespace ZeltoGame::Mono
