/*
 * Tests a state machine whose transitions are looked up by current state and action. Action runs
 * the transition's callback, then changes currentState and returns true; without a matching
 * transition it returns false and leaves the state alone. currentState is a public field that
 * tests also set directly, so it can name a state the machine does not have. The fixture builds a
 * small door machine, and the tests needing other state types make their own.
 */
#include "lib/structures/simple_state_machine.h"

#include "ecs/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ZeltoLib::DataStructures {
namespace {

using ::testing::ElementsAre;

enum class Door { Closed, Open, Locked };
enum class Act { Push, Pull, Lock, Break };

class StateMachineTest : public ::testing::Test {
  protected:
    StateMachineTest() {
        machine_.AddState(Door::Closed);
        machine_.AddState(Door::Open);
        machine_.AddState(Door::Locked);
        // The callback records machine_.currentState rather than its from argument, so the stored
        // pair proves the timing: had the state changed first, it would read (Open, Open).
        machine_.AddTransition(Door::Closed, Door::Open, Act::Pull, [this](Door from, Door to) {
            // The state is still the old one while the callback runs.
            seen_.emplace_back(machine_.currentState, to);
            EXPECT_EQ(from, Door::Closed);
        });
        machine_.AddTransition(Door::Open, Door::Closed, Act::Push, nullptr);
        machine_.AddTransition(Door::Closed, Door::Locked, Act::Lock, nullptr);
    }

    SimpleStateMachine<Door, Act> machine_;
    std::vector<std::pair<Door, Door>> seen_;
};

TEST_F(StateMachineTest, FollowsTransitionsAndCallsTheirCallbacksFirst) {
    EXPECT_EQ(machine_.currentState, Door::Closed);
    EXPECT_TRUE(machine_.Action(Act::Pull));
    EXPECT_EQ(machine_.currentState, Door::Open);
    EXPECT_THAT(seen_, ElementsAre(std::pair(Door::Closed, Door::Open)));
    EXPECT_TRUE(machine_.Action(Act::Push));
    EXPECT_EQ(machine_.currentState, Door::Closed);
}

TEST_F(StateMachineTest, AnActionWithoutTransitionChangesNothing) {
    // Push is known only from Open, so in Closed it finds no transition, which is an ordinary
    // false and not an error.
    EXPECT_FALSE(machine_.Action(Act::Push));
    EXPECT_EQ(machine_.currentState, Door::Closed);
    EXPECT_TRUE(seen_.empty());
}

TEST_F(StateMachineTest, DuplicatesAreErrors) {
    EXPECT_THROW(machine_.AddState(Door::Open), Zelto::Ecs::DuplicateKeyError);
    // Open with Push already leads to Closed. Another target does not make the transition
    // distinct, because the state and action alone identify it.
    EXPECT_THROW(machine_.AddTransition(Door::Open, Door::Locked, Act::Push, nullptr),
                 Zelto::Ecs::DuplicateKeyError);
}

TEST_F(StateMachineTest, FromAnyStateSkipsTheTargetAndLaterStates) {
    SimpleStateMachine<std::string, Act> strings;
    strings.currentState = "a";
    strings.AddState("a");
    strings.AddState("broken");
    std::vector<std::string> calls;
    // Applies to the states known at this moment except the target: "a" gets the transition,
    // "broken" does not, and "late", added afterwards, has none either.
    strings.AddTransitionFromAnyState(
        "broken", Act::Break,
        [&calls](const std::string& from, const std::string& to) { calls.push_back(from + "->" + to); });
    strings.AddState("late");
    EXPECT_TRUE(strings.Action(Act::Break));
    EXPECT_EQ(strings.currentState, "broken");
    EXPECT_FALSE(strings.Action(Act::Break));
    strings.currentState = "late";
    EXPECT_FALSE(strings.Action(Act::Break));
    EXPECT_THAT(calls, ElementsAre("a->broken"));
}

TEST_F(StateMachineTest, ACallbackMayExtendTheMachine) {
    SimpleStateMachine<int, int> grow;
    grow.AddState(0);
    // The target state 1 does not exist yet; the callback adds it before the machine moves there.
    // Adding 39 states can also move the machine's storage, so Action must not rely on references
    // into it after the callback.
    grow.AddTransition(0, 1, 7, [&grow](int, int) {
        for (int s = 1; s < 40; ++s) {
            grow.AddState(s);
        }
        grow.AddTransition(1, 2, 7, nullptr);
    });
    EXPECT_TRUE(grow.Action(7));
    EXPECT_TRUE(grow.Action(7));
    EXPECT_EQ(grow.currentState, 2);
}

TEST_F(StateMachineTest, ACurrentStateNeverAddedIsAnError) {
    SimpleStateMachine<int, int> empty;
    // The value-initialised state 0 was never added, so this throws instead of returning false as
    // a missing transition does.
    EXPECT_THROW(empty.Action(1), Zelto::Ecs::MissingKeyError);
}

}  // namespace
}  // namespace ZeltoLib::DataStructures
