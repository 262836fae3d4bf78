/*
 * Moves newspapers in and out of trigger colliders and checks when the resulting enter and exit
 * events appear on the entity, what they list and when they go. Contacts are reported in the fixed
 * step and gathered until TriggerSystem runs in the frame step, where it removes the events of its
 * previous pass and makes new ones. Probes on both sides of that system write their notes into one
 * list, which is cleared for each frame. The outcome therefore depends on the order in which the
 * systems are added.
 */
#include "integration/systems/trigger_system.h"

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "integration/behaviours/trigger_child_mono.h"
#include "integration/behaviours/trigger_mono.h"
#include "integration/components/trigger_comp.h"
#include "integration/components/trigger_entered_event_comp.h"
#include "integration/components/trigger_exit_event_comp.h"
#include "integration/systems/level_loading_system.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::TriggerEnteredEventComp;
using Components::TriggerExitEventComp;
using ::testing::ElementsAre;

// TriggerSystem is alone in this group, so switching the group off pauses it while the level
// loading system and the probes in group 0 keep running.
constexpr int GameGroup = 2;

/// The contacts scene: triggers on House (a body-less object with a trigger child), Shed (a trigger
/// child under its own kinematic body) and Garage (a child with two trigger colliders); two kinematic
/// newspapers start far from them. Between LevelLoadingSystem and TriggerSystem sits a probe that
/// notes, in every step, how many colliders House's TriggerEnteredEventComp lists; another probe after
/// the bridge does the same in the frame and after-frame steps.
class TriggerSystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        // The lambdas hold a pointer to this fixture, so the level must run no frame after the
        // fixture is gone.
        TestLevelController::addSystems = [this](TestLevelController& level) {
            level.systemManager().AddSystem(std::make_unique<Systems::LevelLoadingSystem>(), 0);
            auto before = std::make_unique<ProbeSystem>();
            before->onFixedUpdate = [this](ProbeSystem&) { Note("fixed"); };
            before->onUpdate = [this](ProbeSystem&) { Note("before"); };
            level.systemManager().AddSystem(std::move(before), 0);
            level.systemManager().AddSystem(std::make_unique<Systems::TriggerSystem>(), GameGroup);
            auto after = std::make_unique<ProbeSystem>();
            after->onUpdate = [this](ProbeSystem&) { Note("after"); };
            after->onLateUpdate = [this](ProbeSystem&) { Note("late"); };
            level.systemManager().AddSystem(std::move(after), 0);
        };
        Load("scenes/contacts");
        // Drops whatever the probes noted while the scene was loading.
        seen_.clear();
    }

    // A missing event counts as 0, so "fixed=0" means that no collider is listed, whether or not
    // the component is there.
    void Note(const char* who) {
        const Ecs::Entity house = EntityOf("/House");
        const std::size_t count = house.HasComponent<TriggerEnteredEventComp>()
                                      ? house.GetComponent<TriggerEnteredEventComp>().colliders.size()
                                      : 0;
        seen_.push_back(std::string(who) + "=" + std::to_string(count));
    }

    /// Runs one frame of `seconds` and returns what the probes saw in it.
    std::vector<std::string> Frame(float seconds = HeadlessDriver::DefaultFrameTime) {
        seen_.clear();
        // The driver made here just sets the frame length. The running level is reached through
        // static functions, so a new driver for each call carries on with the same level.
        HeadlessDriver(seconds).RunFrame();
        return seen_;
    }

    static void Move(const char* path, Engine::Vector3 position) {
        Object(path)->transform()->SetPosition(position);
    }
    static Engine::Ref<Engine::Collider> ColliderOf(const char* path) {
        return Object(path)->GetBehaviour<Engine::Collider>();
    }
    // Returns a copy, which stays valid after the bridge removes the event. An absent event gives
    // an empty list, so tests that care about absence ask HasComponent instead.
    template <class Event>
    static std::vector<Engine::Ref<Engine::Collider>> Listed(const char* path) {
        const Ecs::Entity entity = EntityOf(path);
        return entity.HasComponent<Event>() ? entity.GetComponent<Event>().colliders
                                            : std::vector<Engine::Ref<Engine::Collider>>{};
    }

    std::vector<std::string> seen_;
};

TEST_F(TriggerSystemTest, AContactOfFrameNReachesEachStepOnceAtItsTime) {
    // "before" and "after" run in the same frame step on either side of the bridge, so a
    // difference between their counts is the bridge's work.
    EXPECT_THAT(Frame(), ElementsAre("fixed=0", "before=0", "after=0", "late=0")) << "frame N-1";
    Move("/Newspaper", {0.0f, 0.0f, 0.0f});
    // Frame N: the contact is reported in its fixed step; the bridge makes the event in its frame step.
    EXPECT_THAT(Frame(), ElementsAre("fixed=0", "before=0", "after=1", "late=1"));
    // Frame N+1, with two fixed steps: fixed-step systems see the event in each; systems before the
    // bridge once; the bridge then removes it.
    EXPECT_THAT(Frame(2 * HeadlessDriver::DefaultFrameTime),
                ElementsAre("fixed=1", "fixed=1", "before=1", "after=0", "late=0"));
    EXPECT_THAT(Frame(), ElementsAre("fixed=0", "before=0", "after=0", "late=0")) << "frame N+2";
}

TEST_F(TriggerSystemTest, EntriesOfOneFrameShareOneEventInReportOrder) {
    Move("/Newspaper", {0.0f, 0.0f, 0.0f});
    // Both newspapers now overlap House's trigger, half a unit apart. ElementsAre checks the order
    // too, so the first one has to be listed first.
    Move("/Second newspaper", {0.0f, 0.0f, 0.5f});
    Frame();
    EXPECT_THAT(Listed<TriggerEnteredEventComp>("/House"),
                ElementsAre(ColliderOf("/Newspaper"), ColliderOf("/Second newspaper")));
    EXPECT_FALSE(EntityOf("/Shed").HasComponent<TriggerEnteredEventComp>()) << "no reports, no event";
}

TEST_F(TriggerSystemTest, ExitsArriveTheSameWay) {
    Move("/Newspaper", {0.0f, 0.0f, 0.0f});
    Frame();
    // Moves the newspaper back out, so the next frame reports an exit while the enter event of the
    // previous frame is still there.
    Move("/Newspaper", {0.0f, 0.0f, -10.0f});
    Frame();
    EXPECT_THAT(Listed<TriggerExitEventComp>("/House"), ElementsAre(ColliderOf("/Newspaper")));
    // The pass that made the exit event also removed the older enter event, so the two do not
    // stand side by side.
    EXPECT_FALSE(EntityOf("/House").HasComponent<TriggerEnteredEventComp>());
    // An exit event lasts one pass as well: with nothing new to report, this frame takes it away.
    Frame();
    EXPECT_FALSE(EntityOf("/House").HasComponent<TriggerExitEventComp>());
}

TEST_F(TriggerSystemTest, TriggerChildrenOfABodylessObjectForwardTheirReports) {
    const Engine::Ref<TriggerMono> houseMono = Object("/House")->GetBehaviour<TriggerMono>();
    // An ASSERT, because with an empty reference here the comparisons below could pass by matching
    // empty with empty.
    ASSERT_TRUE(houseMono);
    EXPECT_EQ(EntityOf("/House").GetComponent<Components::TriggerComp>().triggerMono, houseMono);
    const Engine::Ref<TriggerChildMono> door = Object("/House/Door")->GetBehaviour<TriggerChildMono>();
    ASSERT_TRUE(door);
    // The forwarder on the child points at the listener on the parent, which is how a report from
    // Door ends up on House's entity.
    EXPECT_EQ(door->triggerMono, houseMono);
    EXPECT_FALSE(Object("/House/Roof")->GetBehaviour<TriggerChildMono>()) << "a solid collider";
}

TEST_F(TriggerSystemTest, AnObjectWithItsOwnBodyHearsItsChildTriggersWithoutForwarders) {
    EXPECT_FALSE(Object("/Shed/Window")->GetBehaviour<TriggerChildMono>());
    // At x 10 the newspaper touches Shed's trigger. It must be listed exactly once; a second entry
    // would mean the report came in by two routes.
    Move("/Newspaper", {10.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_THAT(Listed<TriggerEnteredEventComp>("/Shed"), ElementsAre(ColliderOf("/Newspaper")));
}

TEST_F(TriggerSystemTest, AChildWithTwoTriggerCollidersDeliversEachReportTwice) {
    // There is one forwarder per trigger collider, not one per child object.
    EXPECT_EQ(Object("/Garage/Gate")->GetBehaviours<TriggerChildMono>().size(), 2U);
    // Inside the larger collider only.
    Move("/Newspaper", {20.8f, 0.0f, 0.0f});
    // The contact with the one collider reaches both forwarders on the object, and each passes it
    // on: 1 contact times 2 forwarders gives 2 entries. Code that reads the list must expect
    // duplicates.
    Frame();
    EXPECT_THAT(Listed<TriggerEnteredEventComp>("/Garage"),
                ElementsAre(ColliderOf("/Newspaper"), ColliderOf("/Newspaper")));
}

TEST_F(TriggerSystemTest, WhileSwitchedOffEventsStayAndReportsPileUpForItsNextPass) {
    Move("/Newspaper", {0.0f, 0.0f, 0.0f});
    Frame();
    // From here the event made in the first frame is neither removed nor added to, although the
    // fixed step goes on reporting contacts.
    HeadlessDriver::Level()->systemManager().DisableSystems(GameGroup);
    Move("/Newspaper", {0.0f, 0.0f, -10.0f});
    Move("/Second newspaper", {0.0f, 0.0f, 0.0f});
    // One newspaper left and another came in this frame, yet the four counts stay at 1, the entry
    // from before the switch.
    EXPECT_THAT(Frame(), ElementsAre("fixed=1", "before=1", "after=1", "late=1"));
    Frame();
    EXPECT_THAT(Listed<TriggerEnteredEventComp>("/House"), ElementsAre(ColliderOf("/Newspaper")));

    HeadlessDriver::Level()->systemManager().EnableSystems(GameGroup);
    // A single pass catches up: it drops the old enter event, then turns the saved reports into
    // one enter event and one exit event.
    Frame();
    EXPECT_THAT(Listed<TriggerEnteredEventComp>("/House"), ElementsAre(ColliderOf("/Second newspaper")));
    EXPECT_THAT(Listed<TriggerExitEventComp>("/House"), ElementsAre(ColliderOf("/Newspaper")));
}

TEST_F(TriggerSystemTest, RemovingTriggerCompStopsTheEvents) {
    // Taken before the component is removed, so the test can later see the reference turn empty
    // when the listener is destroyed.
    const Engine::Ref<TriggerMono> houseMono = Object("/House")->GetBehaviour<TriggerMono>();
    EntityOf("/House").RemoveComponent<Components::TriggerComp>();
    // This contact falls in the same frame as the removal, while the listener may still exist; the
    // second newspaper below arrives after it has gone.
    Move("/Newspaper", {0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FALSE(houseMono) << "the listener goes at the end of the frame";
    EXPECT_FALSE(EntityOf("/House").HasComponent<TriggerEnteredEventComp>());
    Move("/Second newspaper", {0.0f, 0.0f, 0.5f});
    Frame();
    EXPECT_FALSE(EntityOf("/House").HasComponent<TriggerEnteredEventComp>());
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
