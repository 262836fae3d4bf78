/*
 * Checks two small authorings on the characters scene that differ in where they look for their
 * target. The rigidbody one takes the body from its own object and leaves the reference empty when
 * there is none, while the ragdoll one, when left empty, searches the objects below it. Loading
 * the scene in the fixture does all the binding, so the tests just compare results.
 */
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "integration/authoring/ragdoll_serialized.h"
#include "integration/authoring/rigid_body_serialized.h"
#include "integration/behaviours/ragdoll_mono.h"
#include "integration/components/ragdoll_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "tests/integration/support/integration_test.h"

#include <gtest/gtest.h>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::RagdollComp;
using Components::RigidbodyComp;

class SimpleAuthoringTest : public IntegrationTest {
  protected:
    void SetUp() override { Load("scenes/characters"); }
};

TEST_F(SimpleAuthoringTest, TheBodyIsTheOneOnTheObjectItself) {
    EXPECT_EQ(EntityOf("/Runner").GetComponent<RigidbodyComp>().engineRigidbody,
              Object("/Runner")->GetBehaviour<Engine::Rigidbody>());
    const Ecs::Entity citizen = EntityOf("/Citizen");
    // The component is added even without a body; just the reference inside it is empty.
    ASSERT_TRUE(citizen.HasComponent<RigidbodyComp>());
    EXPECT_FALSE(citizen.GetComponent<RigidbodyComp>().engineRigidbody) << "a child's body does not count";
}

TEST_F(SimpleAuthoringTest, AnEmptyRagdollIsFilledFromTheObjectsTree) {
    const Engine::Ref<ZeltoGame::Mono::RagdollMono> rig =
        Object("/Citizen/Rig")->GetBehaviour<ZeltoGame::Mono::RagdollMono>();
    // The rig found on the child is stored in the authoring too, so both it and the component must
    // name the same one.
    EXPECT_EQ(Object("/Citizen")->GetBehaviour<SerializedComponents::RagdollSerialized>()->ragdollMono, rig);
    EXPECT_EQ(EntityOf("/Citizen").GetComponent<RagdollComp>().ragdollMono, rig);
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
