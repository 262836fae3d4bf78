/*
 * Checks how the finish turns a trigger contact into a request to complete the level. A contact
 * reaches the finish entity as a TriggerEnteredEventComp; in the next frame FinishSystem looks for
 * the player among its colliders, sets levelCompleted, makes a completion request and switches
 * itself off. PrototypeSystem then counts the request's delay down and ends the level. Two tests
 * let the character ride into the finish, the others place the contact component by hand before a
 * frame.
 */
#include "game/levels/finish_system.h"

#include "ecs/world/system_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/services/analytics_event.h"
#include "game/level_controller.h"
#include "game/levels/custom_scene_manager.h"
#include "game/levels/finish_comp.h"
#include "game/levels/prototype_system.h"
#include "game/levels/prototype_utils.h"
#include "game/targets/contact_rule.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/trigger_entered_event_comp.h"
#include "integration/entity_extensions.h"
#include "integration/scene_object_entity.h"
#include "tests/game/support/level_end_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Systems {
namespace {

using Engine::AnalyticsEvent;
using ::testing::ElementsAre;
using Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp;

class FinishSystemTest : public Testing::LevelEndTest {
  protected:
    // The counter has to be set before the scene loads, because the level reports its start with
    // it.
    void LoadLevel(int counter) {
        Game::CustomSceneManager::currentLevel = counter;
        Load("scenes/end_level_1");
    }

    // Counts the request entities that PrototypeSystem's filter matches. They stay after a frame
    // has seen them, so the numbers in a test add up: two requests and one more make 3.
    [[nodiscard]] static int CompletionRequests() {
        return LevelSystem<PrototypeSystem>().levelCompleteFilter->NumberOfEntities();
    }
    [[nodiscard]] static Engine::Ref<Engine::Collider> ColliderOf(std::string_view path) {
        return Object(path)->GetBehaviour<Engine::Collider>();
    }
    /// The finish entity heard the character enter it in the last frame.
    [[nodiscard]] static bool CharacterEnteredTheFinish() {
        const Zelto::Ecs::Entity finish = EntityOf("/Finish");
        // The component is there only after a contact, so its presence is checked before it is
        // read.
        if (!finish.HasComponent<TriggerEnteredEventComp>()) {
            return false;
        }
        for (const Engine::Ref<Engine::Collider>& collider :
             finish.GetComponent<TriggerEnteredEventComp>().colliders) {
            // Colliders that belong to no player are passed over, and one that does is enough.
            if (!ContactRule::PlayerOf(collider).IsNull()) {
                return true;
            }
        }
        return false;
    }
    /// A contact of `colliders` with the finish entity `finish`, as the trigger bridge reports it,
    /// seen by the systems of the next frame.
    static void Enter(Zelto::Ecs::Entity finish,
                      const std::vector<Engine::Ref<Engine::Collider>>& colliders) {
        finish.AddComponent<TriggerEnteredEventComp>().colliders = colliders;
    }
};

// Follows one completion from the ride to the popup, the analytics events and the saved progress,
// with the counter 2 throughout.
TEST_F(FinishSystemTest, RidingIntoTheFinishCompletesTheLevelHalfASecondLater) {
    LoadLevel(2);
    int frames = 0;
    // The ride itself brings the contact; the limit of 100 frames ends the loop if the character
    // never arrives.
    while (!State().levelCompleted && frames < 100) {
        driver_.RunFrame();
        ++frames;
    }
    ASSERT_TRUE(State().levelCompleted);
    // Seen the frame after the contact's report, a little past the line's near side (at 7.5).
    EXPECT_NEAR(Object("/Character")->transform()->position().z, 7.5f, 0.5f);
    // Both follow from the same frame that set levelCompleted, while the popup still waits for the
    // delay.
    EXPECT_FALSE(LevelSystem<FinishSystem>().active);
    EXPECT_EQ(CompletionRequests(), 1);
    EXPECT_EQ(Shown(CompletePopup), 0);

    // 0.5 s in 0.02 s frames: the request's own frame and 24 more count it down, the next one acts.
    driver_.RunFrames(24);
    EXPECT_EQ(Shown(CompletePopup), 0);
    driver_.RunFrame();
    EXPECT_EQ(Shown(CompletePopup), 1);
    EXPECT_THAT(analytics->events(),
                ElementsAre(AnalyticsEvent{AnalyticsEvent::Kind::GameStarted, false, 0.0f, "2"},
                            AnalyticsEvent{AnalyticsEvent::Kind::GameFinished, true, 0.0f, "2"}));
    // Level 2 is done, so the stored progress is the level after it.
    EXPECT_EQ(SavedProgress(), 3);
    driver_.RunFrames(10);
    EXPECT_GT(Object("/Character")->transform()->position().z, 12.0f) << "the character rides on";
}

TEST_F(FinishSystemTest, ACrashInTheFrameOfTheFinishStillEndsTheLevelAsCompleted) {
    LoadLevel(0);
    // Stops one frame earlier than a wait for levelCompleted would: the contact is reported, but
    // FinishSystem has not acted on it.
    for (int frame = 0; frame < 100 && !CharacterEnteredTheFinish(); ++frame) {
        driver_.RunFrame();
    }
    ASSERT_TRUE(CharacterEnteredTheFinish());
    // The frame in which the finish sees the character, an obstacle fails the level, as the crash
    // systems do it.
    ASSERT_EQ(CompletionRequests(), 0);
    State().levelFailed = true;
    PrototypeUtils::LevelFailed(World(), 1.0f);
    driver_.RunFrame();
    // Both flags stand side by side. The failure does not keep the finish from making its request,
    // and the completion does not clear the failure.
    EXPECT_TRUE(State().levelCompleted);
    EXPECT_TRUE(State().levelFailed);
    EXPECT_EQ(CompletionRequests(), 1);

    // 60 frames of 0.02 s are 1.2 s, longer than the completion's 0.5 s and the failure's 1 s, so
    // a second popup would have had time to appear.
    driver_.RunFrames(60);
    EXPECT_EQ(Shown(CompletePopup), 1);
    EXPECT_EQ(Shown(FailedPopup), 0);
    EXPECT_EQ(analytics->events().size(), 2u);
    EXPECT_EQ(SavedProgress(), 1);
}

// A collider bound to a living entity is not enough to finish a level; the entity has to be the
// player.
TEST_F(FinishSystemTest, ANewspaperThrownAcrossTheFinishCompletesNothing) {
    LoadLevel(0);
    const Zelto::Ecs::Entity finish = EntityOf("/Finish");
    const Zelto::Ecs::Entity newspaper = Zelto::ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
        World(), Engine::Resources::Load<Engine::Template>("templates/newspaper"), {0, 1, 8},
        Engine::Quaternion::identity);
    newspaper.AddComponent<Zelto::ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>();
    const Engine::Ref<Engine::Collider> paper =
        Zelto::ZeltoEcsIntegration::EntityExtensions::GetSceneObject(newspaper)
            ->GetBehaviour<Engine::Collider>();
    ASSERT_TRUE(paper);
    // Makes sure the paper is refused for not being the player. Were it bound to no entity, it
    // would fall under the ground's case in the next test.
    ASSERT_FALSE(ContactRule::EntityOf(paper).IsNull()) << "bound, alive, and no player";

    // A bound entity of its own, with the finish's own collider for good measure.
    Enter(finish, {paper, ColliderOf("/Finish")});
    driver_.RunFrame();
    EXPECT_EQ(CompletionRequests(), 0);
    EXPECT_FALSE(State().levelCompleted);
    EXPECT_TRUE(LevelSystem<FinishSystem>().active);
}

// Covers three rules in turn: unbound colliders do not count, each finish makes one request
// however many contacts it has, and the system rests after a finish until its group is enabled
// again.
TEST_F(FinishSystemTest, OnlyThePlayersContactCountsOncePerFinishUntilTheGameplayResumes) {
    LoadLevel(0);
    const Zelto::Ecs::Entity finish = EntityOf("/Finish");
    const Engine::Ref<Engine::Collider> ground = ColliderOf("/Ground");
    const Engine::Ref<Engine::Collider> character = ColliderOf("/Character/Ragdoll");

    Enter(finish, {ground});
    driver_.RunFrame();
    EXPECT_EQ(CompletionRequests(), 0) << "the ground is bound to no entity";
    EXPECT_TRUE(LevelSystem<FinishSystem>().active);

    // Two finishes entered in one frame, one of them by the character twice: a request each.
    const Zelto::Ecs::Entity second = World().NewEntity();
    // A bare entity with FinishComp is a finish as far as the system is concerned, even without a
    // scene object.
    second.AddComponent<Components::FinishComp>();
    Enter(finish, {ground, character, character});
    Enter(second, {character});
    driver_.RunFrame();
    // Three player contacts lie on two finishes, and the result is two requests. The first finish
    // does not stop the second from being handled in the same frame.
    EXPECT_EQ(CompletionRequests(), 2);
    EXPECT_TRUE(State().levelCompleted);
    EXPECT_FALSE(LevelSystem<FinishSystem>().active);

    Enter(finish, {character});
    driver_.RunFrame();
    EXPECT_EQ(CompletionRequests(), 2) << "off after its first finish";

    // Enabling the group sets the system active again, although levelCompleted is still true.
    Zelto::ZeltoEcsIntegration::Testing::HeadlessDriver::Level<LevelController>()
        ->systemManager()
        .EnableSystems(LevelController::GameSystemGroup);
    Enter(finish, {character});
    driver_.RunFrame();
    EXPECT_EQ(CompletionRequests(), 3) << "on again, a new contact counts";
}

}  // namespace
}  // namespace ZeltoGame::Systems
