/*
 * Checks that the inverse kinematics relay passes the layer to its listeners in the order they
 * were added and steps over an empty entry.
 */
#include "integration/behaviours/ik_listener_mono.h"

#include "engine/scene/scene_object.h"
#include "tests/integration/support/integration_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using ::testing::ElementsAre;

class IKListenerMonoTest : public IntegrationTest {};

TEST_F(IKListenerMonoTest, CallsTheListenersThatAreSetInOrder) {
    const Engine::Ref<IKListenerMono> relay =
        Engine::SceneObject::Create("Model")->AddBehaviour<IKListenerMono>();
    std::vector<std::pair<char, int>> calls;
    relay->listeners.push_back([&calls](int layer) { calls.emplace_back('a', layer); });
    // The empty entry sits between two set ones, so the call to 'b' shows that it is skipped and
    // does not end the pass.
    relay->listeners.emplace_back();
    relay->listeners.push_back([&calls](int layer) { calls.emplace_back('b', layer); });
    // The pass is invoked directly, so the test needs neither an animator nor a frame.
    relay->OnInverseKinematicsPass(1);
    EXPECT_THAT(calls, ElementsAre(std::pair('a', 1), std::pair('b', 1)));
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
