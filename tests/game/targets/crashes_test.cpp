// Riding into closed barriers and obstacles (TargetPlatformSystem, PhysicsObstacleSystem).
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/levels/prototype_system.h"
#include "game/ride/movement_system.h"
#include "game/shared/physics_layers.h"
#include "game/targets/movable_platform_comp.h"
#include "game/targets/physics_obstacle_comp.h"
#include "integration/components/animator_comp.h"
#include "integration/components/on_collision_enter_event_comp.h"
#include "integration/components/trigger_entered_event_comp.h"
#include "integration/entity_extensions.h"
#include "tests/game/support/targets_test.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ZeltoGame::Systems {
namespace {

using Zelto::ZeltoEcsIntegration::Components::AnimatorComp;

// One ride along the road and its expected outcome; fails and knocksAway are both false when the
// ride passes freely.
struct RideCase {
    const char* name;
    /// What stays on the road; the other is moved far aside.
    const char* onTheRoad;
    // The player's progress at the start, which decides whether an obstacle stops the character or
    // is smashed.
    float progress;
    bool barrierOpen;
    bool fails;
    bool knocksAway;
};

class CrashesTest : public Testing::TargetsTest, public ::testing::WithParamInterface<RideCase> {
  protected:
    void SetUp() override { Load("scenes/targets_ride"); }

    // Counts the entities that stand for failure requests; they pile up over the frames, so the
    // number tells how often a failure was asked for.
    static int FailureRequests() {
        return LevelSystem<PrototypeSystem>().levelFailedFilter->NumberOfEntities();
    }
    // True if no body under the ragdoll's parent is kinematic, which also holds when there are no
    // bodies at all.
    static bool RagdollLoose() {
        bool loose = true;
        for (const auto& body :
             Player().ragdollParent->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>()) {
            loose = loose && !body->isKinematic;
        }
        return loose;
    }
    // Goes through the entity in the player filter, so the filter must already hold the player
    // when it is called.
    static Engine::Animator& PlayerAnimator() {
        return *LevelSystem<PointerSystem>().playerFilter->GetEntity(0).GetComponent<AnimatorComp>().animator;
    }
};

TEST_P(CrashesTest, RidingIntoAClosedBarrierOrAnObstacleFailsTheLevelUnlessTheCharacterSmashesIt) {
    const RideCase& c = GetParam();
    // Compared as string_view, because comparing two const char pointers would test addresses and
    // not text.
    const char* aside = std::string_view(c.onTheRoad) == "/Gate" ? "/Obstacle" : "/Gate";
    Object(aside)->transform()->SetPosition({100, 0, 500});
    // Set before the first frame, so the whole ride runs with the progress of the case.
    Player().progress = c.progress;
    EntityOf("/Gate/Barrier").GetComponent<Components::MovablePlatformComp>().isActivated = c.barrierOpen;

    // At 0.02 s a frame, 250 frames cover 8 * 5 = 40 units if nothing stops the ride.
    driver_.RunFrames(250);  // 5 s at 8 a second: past both places

    EXPECT_EQ(LevelSystem<PointerSystem>().levelState->levelFailed, c.fails);
    EXPECT_EQ(FailureRequests() > 0, c.fails);
    // A crash swaps control of the body: the ragdoll's bodies come loose and the animator is
    // switched off, so the two checks expect opposite values.
    EXPECT_EQ(RagdollLoose(), c.fails);
    EXPECT_EQ(PlayerAnimator().enabled(), !c.fails);
    EXPECT_EQ(Player().progress, c.progress) << "riding into things scores nothing";
    EXPECT_EQ(LevelSystem<MovementSystem>().active, !c.fails);
    // In the gate cases the obstacle was moved aside and its state says nothing about the ride.
    if (std::string_view(c.onTheRoad) == "/Obstacle") {
        EXPECT_EQ(EntityOf("/Obstacle").GetComponent<Components::PhysicsObstacleComp>().isHit, c.knocksAway);
        EXPECT_EQ(Marker("/Obstacle").isHit, c.knocksAway);
        // The crates of a smashed obstacle move to another layer, so a layer that hasn't changed
        // means it was not knocked away.
        EXPECT_EQ(Object("/Obstacle/Crate A")->layer() == PhysicsLayers::NonVisibleLayer(), c.knocksAway);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rides, CrashesTest,
    ::testing::Values(RideCase{"ClosedBarrier", "/Gate", 0.0f, false, true, false},
                      RideCase{"OpenBarrier", "/Gate", 0.0f, true, false, false},
                      RideCase{"ObstacleAtProgressTwo", "/Obstacle", 2.0f, false, true, false},
                      RideCase{"ObstacleAboveProgressTwo", "/Obstacle", 2.5f, false, false, true}),
    [](const ::testing::TestParamInfo<RideCase>& info) { return std::string(info.param.name); });

/// The ride scene as it loads, with CrashesTest's helpers.
class CrashesTestInOneFrame : public CrashesTest {};

class RepeatedCrashTest : public Testing::TargetsTest {
  protected:
    void SetUp() override { Load("scenes/targets_ride"); }
};

// Rides into the barrier for real once, then adds a second contact by hand, since a tumbling body
// can't be relied on to touch again at a known frame.
TEST_F(RepeatedCrashTest, EveryLaterContactWithAClosedBarrierRequestsTheFailureAgain) {
    Object("/Obstacle")->transform()->SetPosition({100, 0, 500});
    const auto& failures = LevelSystem<PrototypeSystem>().levelFailedFilter;
    // Stops at the first failure, with a cap of 200 frames (4 s) so that a ride without a crash
    // ends the loop; the assertion after it then reports the miss.
    for (int frame = 0; frame < 200 && failures->IsEmpty(); ++frame) {
        driver_.RunFrame();
    }
    ASSERT_EQ(failures->NumberOfEntities(), 1);
    driver_.RunFrames(5);
    // Counted again after five more frames, as the loosened body may have touched the barrier in
    // them; the test then looks at the difference alone.
    const int before = failures->NumberOfEntities();

    // The character's body touches the barrier once more, as a tumbling ragdoll may.
    const Engine::Ref<Engine::Collider> body =
        Player().ragdollParent->sceneObject()->GetBehaviour<Engine::Collider>();
    EntityOf("/Gate/Barrier")
        .AddComponent<Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>()
        .colliders.push_back(body);
    driver_.RunFrame();
    // Exactly one more: the level having already failed doesn't suppress the request.
    EXPECT_EQ(failures->NumberOfEntities(), before + 1);
}

/// Who is in an obstacle's trigger list, in list order.
struct ObstacleListCase {
    const char* name;
    // Roles understood by ObstacleListTest::ColliderOf, resolved after the scene is loaded for the
    // case.
    std::vector<std::string_view> entries;
    bool knocksAway;
    bool fails;
};

// Builds trigger lists by hand from role names, so the order of the contacts is chosen by the test
// and not by the physics step.
class ObstacleListTest : public CrashesTest {
  protected:
    /// The collider of one role: "paper" (a thrown newspaper), "player" (the character's body),
    /// "crate" (one of the obstacle's own pieces) or "trigger" (the obstacle's own trigger).
    Engine::Ref<Engine::Collider> ColliderOf(std::string_view role) {
        // The newspaper is placed on first use and kept in paper_, so asking for the role again in
        // one case gives the same collider and not a second newspaper.
        if (role == "paper") {
            if (!paper_) {
                paper_ = Zelto::ZeltoEcsIntegration::EntityExtensions::GetSceneObject(
                             PlaceNewspaper({0, 3, 8}, true))
                             ->GetBehaviour<Engine::Collider>();
            }
            return paper_;
        }
        if (role == "player") {
            return Player().ragdollParent->sceneObject()->GetBehaviour<Engine::Collider>();
        }
        // Any role other than the three named ones falls through to the obstacle's own trigger, so
        // a misspelt role isn't caught.
        return Object(role == "crate" ? "/Obstacle/Crate A" : "/Obstacle")->GetBehaviour<Engine::Collider>();
    }

    Engine::Ref<Engine::Collider> paper_;
};

// The first entry that is a newspaper or the player settles the contact. With crate, trigger,
// player, the first two are passed over and the player crashes; with player, paper, the crash
// stands and the newspaper behind it scores nothing.
TEST_F(ObstacleListTest, TheFirstNewspaperOrPlayerInTheListDecidesAndTheObstaclesOwnCollidersAreSkipped) {
    const ObstacleListCase cases[] = {
        {"newspaper then player", {"paper", "player"}, true, false},
        {"player then newspaper", {"player", "paper"}, false, true},
        {"own pieces then the player", {"crate", "trigger", "player"}, false, true},
        {"own pieces then a newspaper", {"trigger", "crate", "paper"}, true, false},
        {"own pieces only", {"crate", "trigger"}, false, false},
    };
    for (const ObstacleListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, because a hit obstacle, a failed level and the progress
        // scored would carry over into the next one.
        Load("scenes/targets_ride");
        // The cached collider belongs to the scene just replaced; without clearing it, the next
        // list would hold a newspaper from the old scene.
        paper_ = nullptr;
        std::vector<Engine::Ref<Engine::Collider>> colliders;
        for (const std::string_view role : c.entries) {
            colliders.push_back(ColliderOf(role));
            // A missing collider ends the whole test here, since an empty entry would make the
            // outcome of the list meaningless.
            ASSERT_TRUE(colliders.back()) << role;
        }
        EntityOf("/Obstacle")
            .AddComponent<Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>()
            .colliders = colliders;
        driver_.RunFrame();

        EXPECT_EQ(EntityOf("/Obstacle").GetComponent<Components::PhysicsObstacleComp>().isHit, c.knocksAway);
        EXPECT_EQ(Object("/Obstacle/Crate A")->layer() == PhysicsLayers::NonVisibleLayer(), c.knocksAway);
        // One newspaper hit adds 0.5 to a progress that starts at 0.
        EXPECT_EQ(Player().progress, c.knocksAway ? 0.5f : 0.0f) << "only a newspaper scores";
        EXPECT_EQ(LevelSystem<PointerSystem>().levelState->levelFailed, c.fails);
        EXPECT_EQ(RagdollLoose(), c.fails);
    }
}

// Puts both events in place before one frame runs, so the outcome depends on the order in which
// the barrier and the button are handled.
TEST_F(CrashesTestInOneFrame, ABarrierCrashAndAHitOnItsButtonSeenInOneFrameCrashFirstThenOpen) {
    const Engine::Ref<Engine::Collider> paper =
        Zelto::ZeltoEcsIntegration::EntityExtensions::GetSceneObject(PlaceNewspaper({5, 3, 8}, true))
            ->GetBehaviour<Engine::Collider>();
    // The barrier reacts to trigger events and the button to collision events, so each gets its
    // own kind of component.
    EntityOf("/Gate/Barrier")
        .AddComponent<Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>()
        .colliders.push_back(Player().ragdollParent->sceneObject()->GetBehaviour<Engine::Collider>());
    EntityOf("/Gate/Button")
        .AddComponent<Zelto::ZeltoEcsIntegration::Components::OnCollisionEnterEventComp>()
        .collisions.push_back(Engine::Collision{paper, paper->attachedRigidbody(), {}, {}});
    driver_.RunFrame();

    // Had the button come first, the barrier would already be open when the player's contact was
    // handled, and an open barrier lets the rider through without failing.
    EXPECT_TRUE(LevelSystem<PointerSystem>().levelState->levelFailed) << "barriers are handled first";
    EXPECT_EQ(LevelSystem<PrototypeSystem>().levelFailedFilter->NumberOfEntities(), 1);
    // The crash doesn't cancel the button: the barrier still opens in the same frame.
    EXPECT_TRUE(EntityOf("/Gate/Barrier").GetComponent<Components::MovablePlatformComp>().isActivated);
    EXPECT_EQ(Player().progress, 0.5f) << "the button still scores";
}

}  // namespace
}  // namespace ZeltoGame::Systems
