/*
 * Checks the two stages of a ragdoll's life: the setup that gathers its parts, and the activation
 * that hands them to physics. The fixture loads a prepared character, and each test runs the setup
 * itself, since activation works on the bodies and animator that the setup collected. A
 * parameterised group covers how the setup picks the physics layer under different settings.
 */
#include "integration/behaviours/ragdoll_mono.h"

#include "engine/anim/animator.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "tests/integration/support/integration_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using ZeltoGame::Mono::RagdollMono;

/// The ragdoll scene: a character (under a holder object) with an animator, a hips body and a leg body
/// jointed to it, and an inactive spare body.
class RagdollMonoTest : public IntegrationTest {
  protected:
    void SetUp() override {
        Load("scenes/ragdoll");
        ragdoll_ = Object("/Holder/Character")->GetBehaviour<RagdollMono>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // reference without checking it.
        ASSERT_TRUE(ragdoll_);
    }

    // Looks at the named object itself, so the path must lead to the object that carries the body.
    static Engine::Ref<Engine::Rigidbody> Body(const char* path) {
        return Object(path)->GetBehaviour<Engine::Rigidbody>();
    }

    Engine::Ref<RagdollMono> ragdoll_;
};

TEST_F(RagdollMonoTest, AutoSetupGathersTheActiveBodiesAsKinematicOnTheRagdollLayer) {
    ragdoll_->AutoSetup();
    const int layer = Engine::Physics::NameToLayer("Ragdoll");
    // -1 is the answer for an unknown layer name; without this check a setup that left the layer
    // at -1 could match it.
    ASSERT_NE(layer, -1);
    EXPECT_EQ(ragdoll_->ragdollLayer, layer);
    // Fatal, as the next lines index the list. The inactive spare body is what a count of three
    // would point to.
    ASSERT_EQ(ragdoll_->bodies.size(), 2U);
    EXPECT_EQ(ragdoll_->bodies[0], Body("/Holder/Character/Hips"));
    EXPECT_EQ(ragdoll_->bodies[1], Body("/Holder/Character/Hips/Leg"));
    for (const Engine::Ref<Engine::Rigidbody>& body : ragdoll_->bodies) {
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(body->sceneObject()->layer(), layer);
    }
    EXPECT_TRUE(
        Object("/Holder/Character/Hips/Leg")->GetBehaviour<Engine::CharacterJoint>()->enableProjection);
    EXPECT_EQ(ragdoll_->animator, Object("/Holder/Character/Model")->GetBehaviour<Engine::Animator>());
    EXPECT_EQ(ragdoll_->ragdollRoot, ragdoll_->transform());
}

/// The layer a ragdoll starts with, the settings in force, and the layer AutoSetup ends with.
struct LayerCase {
    const char* name;
    // -1 means that no layer has been chosen yet.
    int startLayer;
    const char* settings;  // null: the project's
    int layer;
};

/// Names the case in test listings.
void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.name;
}

class RagdollLayerTest : public RagdollMonoTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RagdollLayerTest, ChoosesALayerOnlyWhenNoneIsSet) {
    // The settings must be in force before AutoSetup runs, because it looks the layer up by name.
    if (GetParam().settings != nullptr) {
        ASSERT_TRUE(Engine::Physics::LoadSettings(GetParam().settings));
    }
    ragdoll_->ragdollLayer = GetParam().startLayer;
    ragdoll_->AutoSetup();
    EXPECT_EQ(ragdoll_->ragdollLayer, GetParam().layer);
    // The chosen layer must also reach the objects of the bodies, not just the ragdoll's own
    // field.
    EXPECT_EQ(Object("/Holder/Character/Hips")->layer(), GetParam().layer);
}

// Unset with the project's settings gives layer 13, a layer already set to 5 stays 5, and unset
// with settings that have no ragdoll layer falls back to 0. The names become part of the test
// names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(
    Layers, RagdollLayerTest,
    ::testing::Values(LayerCase{"RagdollLayer", -1, nullptr, 13}, LayerCase{"SetLayerKept", 5, nullptr, 5},
                      LayerCase{"DefaultWithoutARagdollLayer", -1, "settings/no_ragdoll", 0}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(RagdollMonoTest, ActivationDetachesTheRootWhereItIsAndHandsTheBodiesToPhysics) {
    ragdoll_->AutoSetup();
    // A frame runs first, so the pose recorded below is the one the character has just before
    // activation.
    driver_.RunFrame();
    const Engine::Vector3 position = ragdoll_->transform()->position();
    const Engine::Quaternion rotation = ragdoll_->transform()->rotation();

    ragdoll_->ActivateRagdoll({0.0f, 0.0f, 5.0f}, Engine::ForceMode::Impulse);

    // The root leaves the holder, yet its world position and rotation must stay put; keeping the
    // local values instead would move it wherever the holder is not at the origin.
    EXPECT_EQ(ragdoll_->transform()->parent(), nullptr);
    // Small tolerances allow for rounding when the world pose is worked out again without the
    // parent.
    EXPECT_LT(Engine::Vector3::Distance(ragdoll_->transform()->position(), position), 1.0e-5f);
    EXPECT_LT(Engine::Quaternion::Angle(ragdoll_->transform()->rotation(), rotation), 0.01f);
    // An animator left running would go on posing the bones that physics now moves.
    EXPECT_FALSE(ragdoll_->animator->enabled());
    for (const Engine::Ref<Engine::Rigidbody>& body : ragdoll_->bodies) {
        EXPECT_FALSE(body->isKinematic);
    }
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
