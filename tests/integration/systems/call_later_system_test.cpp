/*
 * Runs CallLaterSystem alone in an empty level and watches when delayed actions fire and what they
 * may do to the world meanwhile. WithCall puts a CallLaterComp on a fresh entity, a driver
 * advances the frames, and the actions leave their traces in calls_. Several actions change the
 * very entities the system is going through.
 */
#include "integration/systems/call_later_system.h"

#include "ecs/world/entity.h"
#include "integration/components/call_later_comp.h"
#include "tests/integration/support/integration_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::CallLaterComp;
using ::testing::ElementsAre;

class CallLaterSystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        TestLevelController::UseSystems<Systems::CallLaterSystem>();
        Load("scenes/empty_level");
    }

    static Ecs::Entity WithCall(float timer, std::function<void(Ecs::Entity)> action) {
        const Ecs::Entity entity = World().NewEntity();
        auto& call = entity.AddComponent<CallLaterComp>();
        call.timer = timer;
        call.action = std::move(action);
        return entity;
    }

    std::vector<std::string> calls_;
};

TEST_F(CallLaterSystemTest, TheActionRunsOnceInTheFirstStepThatFindsTheTimeUp) {
    // The action captures this counter by reference, so its entry tells the step it ran in. With
    // frames of 0.2 the timer falls from 0.5 to 0.3, 0.1 and -0.1, and the fourth step is the
    // first to find it used up.
    int step = 0;
    const Ecs::Entity entity =
        WithCall(0.5f, [&](Ecs::Entity e) { calls_.push_back(std::to_string(step) + ":" + e.ToString()); });
    HeadlessDriver frames(0.2f);
    for (step = 1; step <= 6; ++step) {
        frames.RunFrame();
    }
    EXPECT_THAT(calls_, ElementsAre("4:" + entity.ToString()));
    EXPECT_TRUE(entity.IsAlive());
    EXPECT_FALSE(entity.HasComponent<CallLaterComp>());
}

TEST_F(CallLaterSystemTest, ACallWithoutAnActionIsSimplyRemoved) {
    const Ecs::Entity entity = WithCall(0.0f, {});
    driver_.RunFrame();
    EXPECT_TRUE(entity.IsAlive());
    EXPECT_FALSE(entity.HasComponent<CallLaterComp>());
}

TEST_F(CallLaterSystemTest, AnActionMayScheduleTheNextCallOnItsOwnEntity) {
    const Ecs::Entity entity = WithCall(0.0f, [this](Ecs::Entity e) {
        calls_.push_back("first");
        // The new component has the type of the one being finished, so removing the finished call
        // must not take it along. Its time is up at once, yet it waits for the next frame.
        auto& next = e.AddComponent<CallLaterComp>();
        next.timer = 0.0f;
        next.action = [this](Ecs::Entity) { calls_.push_back("second"); };
    });
    driver_.RunFrame();
    EXPECT_THAT(calls_, ElementsAre("first"));
    ASSERT_TRUE(entity.HasComponent<CallLaterComp>()) << "the new call is kept";
    driver_.RunFrame();
    EXPECT_THAT(calls_, ElementsAre("first", "second"));
    EXPECT_FALSE(entity.HasComponent<CallLaterComp>());
}

TEST_F(CallLaterSystemTest, AnActionThatDestroysItsEntityLeavesTheCallsOfTheSlotsNextEntity) {
    Ecs::Entity successor = Ecs::Entity::Null;
    const Ecs::Entity entity = WithCall(0.0f, [&](Ecs::Entity e) {
        e.Destroy();
        // Reuses the freed slot, and the freed component slot.
        successor = WithCall(1.0f, [this](Ecs::Entity) { calls_.push_back("successor"); });
    });
    driver_.RunFrame();
    ASSERT_FALSE(entity.IsAlive());
    ASSERT_EQ(successor.idx, entity.idx);
    ASSERT_TRUE(successor.HasComponent<CallLaterComp>());
    // The untouched timer shows that the pass neither removed the successor's call nor took time
    // off it. Four frames of 0.25 bring it to 0, and the fifth runs it.
    EXPECT_EQ(successor.GetComponent<CallLaterComp>().timer, 1.0f);
    HeadlessDriver(0.25f).RunFrames(5);
    EXPECT_THAT(calls_, ElementsAre("successor"));
}

TEST_F(CallLaterSystemTest, EntitiesDestroyedByAnEarlierActionOfThePassArePassedOver) {
    Ecs::Entity victim = Ecs::Entity::Null;
    // victim is captured by reference and filled on the next line, so the action finds the second
    // entity in it when it runs. Both calls are due in the same pass.
    static_cast<void>(WithCall(0.0f, [&](Ecs::Entity) { victim.Destroy(); }));
    victim = WithCall(0.0f, [this](Ecs::Entity) { calls_.push_back("victim"); });
    driver_.RunFrame();
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
