/*
 * Checks how animator authoring turns the objects of the characters scene into animator
 * components. Loading the scene does the binding, and the fixture keeps the errors logged
 * meanwhile. The tests then compare the authoring on the scene object with the component on its
 * entity for three characters: one whose animator is looked up, one whose animator is set, and one
 * that has none.
 */
#include "integration/authoring/animator_serialized.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "integration/behaviours/ik_listener_mono.h"
#include "integration/components/animator_comp.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_serialized.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::AnimatorComp;
using ::testing::ElementsAre;

class AnimatorSerializedTest : public IntegrationTest {
  protected:
    // The capture ends with this function, so the messages are copied out for the tests to read
    // later.
    void SetUp() override {
        const Engine::LogCapture capture;
        Load("scenes/characters");
        errors_ = capture.Messages(Engine::LogLevel::Error);
    }

    std::vector<std::string> errors_;
};

TEST_F(AnimatorSerializedTest, AnEmptyAnimatorIsFilledFromTheFirstActiveObjectThatHasOne) {
    const Engine::Ref<Engine::Animator> model = Object("/Citizen/Model")->GetBehaviour<Engine::Animator>();
    // The animator that was found is written back into the authoring as well as into the
    // component.
    EXPECT_EQ(Object("/Citizen")->GetBehaviour<SerializedComponents::AnimatorSerialized>()->animator, model);
    EXPECT_EQ(EntityOf("/Citizen").GetComponent<AnimatorComp>().animator, model);
    EXPECT_EQ(EntityOf("/Runner").GetComponent<AnimatorComp>().animator,
              Object("/Runner/Legs")->GetBehaviour<Engine::Animator>())
        << "a set one is kept";
}

TEST_F(AnimatorSerializedTest, ListeningToTheInverseKinematicsPassPutsTheRelayOnTheAnimatorsObject) {
    const AnimatorComp& citizen = EntityOf("/Citizen").GetComponent<AnimatorComp>();
    const Engine::Ref<IKListenerMono> relay = Object("/Citizen/Model")->GetBehaviour<IKListenerMono>();
    // Fatal, because the relay is dereferenced further down.
    ASSERT_TRUE(relay);
    EXPECT_EQ(citizen.ikListener, relay);
    // The relay sits beside the animator on the child, not on the object that holds the authoring.
    EXPECT_FALSE(Object("/Citizen")->GetBehaviour<IKListenerMono>());
    EXPECT_FALSE(EntityOf("/Runner").GetComponent<AnimatorComp>().ikListener) << "not asked for";

    std::vector<int> layers;
    relay->listeners.push_back([&layers](int layer) { layers.push_back(layer); });
    // One frame must bring exactly one call, for layer 1; a call for another layer or a second
    // call would fail the match.
    driver_.RunFrame();
    EXPECT_THAT(layers, ElementsAre(1)) << "the animator's flagged layer";
}

TEST_F(AnimatorSerializedTest, WithoutAnAnimatorItSaysSoAndAddsNothing) {
    // The whole list is matched, so this must also be the single error of the entire scene load.
    // The text is compared exactly, including the gap before the comma.
    EXPECT_THAT(errors_, ElementsAre("Please attach an animator to , Ghost's view"));
    const Ecs::Entity ghost = EntityOf("/Ghost");
    EXPECT_FALSE(ghost.HasComponent<AnimatorComp>());
    // The failed authoring drops its own component without stopping the binding of the object's
    // other ones.
    EXPECT_EQ(ghost.GetComponent<MarkComp>().value, 3) << "the others on the object still run";
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
