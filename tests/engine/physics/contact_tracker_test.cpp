/*
 * Checks the contact reports that physics sends to listeners: which collider pairs report, in
 * which step, and what either side is told. Objects are placed so that simple arithmetic says
 * whether they overlap. Probes are attached before the first step, Steps() or RunFrame() runs the
 * simulation, and the recorded events are then compared in full, so a repeated or stray report
 * fails as surely as a missing one.
 */
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/physics/physics_test_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ContactReports = PhysicsTest;

const char* KindName(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static:
            return "static";
        case BodyKind::Kinematic:
            return "kinematic";
        case BodyKind::Dynamic:
            return "dynamic";
    }
    // Reached only by a value outside the three enumerators. Without a default label, compilers
    // that check enum switches can point out a newly added kind.
    return "";
}

// Runs 36 combinations: three body kinds, solid or trigger, on either side. Mixed pairs come up in
// both orders, so a rule that depends on which object is A shows.
TEST_F(ContactReports, FollowWhichPairsReport) {
    // Triggers report when a body (kinematic included) is on one side; solid contacts when a dynamic
    // body is. Both sides hear of it, each naming the other.
    const BodyKind kinds[] = {BodyKind::Static, BodyKind::Kinematic, BodyKind::Dynamic};
    for (const BodyKind kindA : kinds) {
        for (const bool triggerA : {false, true}) {
            for (const BodyKind kindB : kinds) {
                for (const bool triggerB : {false, true}) {
                    SCOPED_TRACE(std::string("A ") + KindName(kindA) + (triggerA ? " trigger" : " solid") +
                                 ", B " + KindName(kindB) + (triggerB ? " trigger" : " solid"));
                    // Clears away the boxes of the previous combination, which would overlap the
                    // new ones at the same places.
                    ResetForTests();
                    Physics::SetGravity({});
                    // A spans x -0.5 to 0.5 and B 0.1 to 1.1, so the pair overlaps by 0.4 from the
                    // start.
                    const Ref<SceneObject> a =
                        MakeBox("A", {0.0f, 0.0f, 0.0f}, Vector3::one, kindA, triggerA);
                    const Ref<SceneObject> b =
                        MakeBox("B", {0.6f, 0.0f, 0.0f}, Vector3::one, kindB, triggerB);
                    const Ref<ContactProbe> probeA = a->AddBehaviour<ContactProbe>();
                    const Ref<ContactProbe> probeB = b->AddBehaviour<ContactProbe>();

                    Steps();

                    // One trigger makes the whole pair a trigger pair. A static trigger and a
                    // kinematic solid report, as one of them is not static; as two solids they
                    // stay silent, as neither is dynamic.
                    const bool trigger = triggerA || triggerB;
                    const bool reports = trigger ? kindA != BodyKind::Static || kindB != BodyKind::Static
                                                 : kindA == BodyKind::Dynamic || kindB == BodyKind::Dynamic;
                    const std::string event = trigger ? "TriggerEnter " : "CollisionEnter ";
                    if (reports) {
                        EXPECT_THAT(probeA->events, ElementsAre(event + "B"));
                        EXPECT_THAT(probeB->events, ElementsAre(event + "A"));
                    } else {
                        EXPECT_THAT(probeA->events, IsEmpty());
                        EXPECT_THAT(probeB->events, IsEmpty());
                    }
                }
            }
        }
    }
}

// The slab spans y -0.5 to 0.5 and the ball's radius is 0.25, so they overlap while its centre is
// between 0.75 and -0.75.
TEST_F(ContactReports, EnterOnTheFirstOverlappingStepAndExitOnTheFirstStepWithout) {
    // A ball falls through a static trigger slab: one enter, nothing while inside, one exit.
    const Ref<SceneObject> zone =
        MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, BodyKind::Static, true);
    const Ref<SceneObject> ball = MakeSphere("Ball", {0.0f, 2.0f, 0.0f}, 0.25f, BodyKind::Dynamic);
    const Ref<ContactProbe> zoneProbe = zone->AddBehaviour<ContactProbe>();
    const Ref<ContactProbe> ballProbe = ball->AddBehaviour<ContactProbe>();
    std::vector<std::string> timeline;
    for (int step = 1; step <= 80; ++step) {
        const std::size_t before = zoneProbe->events.size();
        Steps();
        for (std::size_t i = before; i < zoneProbe->events.size(); ++i) {
            timeline.push_back(zoneProbe->events[i] + " at " + std::to_string(step));
        }
    }
    ASSERT_EQ(timeline.size(), 2U) << ::testing::PrintToString(timeline);
    // With position 0, rfind matches only at the start, which leaves the step number out of the
    // comparison.
    EXPECT_EQ(timeline[0].rfind("TriggerEnter Ball", 0), 0U);
    EXPECT_EQ(timeline[1].rfind("TriggerExit Ball", 0), 0U);
    EXPECT_THAT(ballProbe->events, ElementsAre("TriggerEnter Zone", "TriggerExit Zone"));
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(ContactReports, KinematicBodyMovedByMovePositionEntersAStaticTrigger) {
    const Ref<SceneObject> house =
        MakeBox("House", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, BodyKind::Static, true);
    const Ref<SceneObject> paper = MakeSphere("Paper", {0.0f, 0.0f, 0.0f}, 0.2f, BodyKind::Kinematic);
    const Ref<ContactProbe> houseProbe = house->AddBehaviour<ContactProbe>();
    const Ref<ContactProbe> paperProbe = paper->AddBehaviour<ContactProbe>();
    const Ref<Rigidbody> body = paper->GetBehaviour<Rigidbody>();

    body->MovePosition({0.0f, 0.0f, 5.0f});
    Steps();
    EXPECT_THAT(houseProbe->events, IsEmpty());
    EXPECT_EQ(paper->transform()->position(), Vector3(0.0f, 0.0f, 5.0f)) << "the body's pose is written back";

    body->MovePosition({0.0f, 0.0f, 9.5f});
    EXPECT_EQ(body->position(), Vector3(0.0f, 0.0f, 5.0f)) << "the move waits for the step";
    Steps();
    EXPECT_THAT(houseProbe->events, ElementsAre("TriggerEnter Paper"));
    EXPECT_THAT(paperProbe->events, ElementsAre("TriggerEnter House"));
    // Going from 5 to 9.5 in one step of 0.02 s is a speed of 225, though nothing here set a
    // velocity.
    EXPECT_GT(body->velocity().z, 100.0f) << "a kinematic move is a motion";

    body->MovePosition({0.0f, 0.0f, 20.0f});
    Steps();
    EXPECT_THAT(houseProbe->events, ElementsAre("TriggerEnter Paper", "TriggerExit Paper"));
}

// The collider is on the child and the Rigidbody on the parent. Listeners on both hear of the
// zone, but the zone is told of the collider's object, Part, not of Carrier.
TEST_F(ContactReports, ReachTheBodysObjectFromAChildCollider) {
    const Ref<SceneObject> zone =
        MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, BodyKind::Static, true);
    const Ref<SceneObject> carrier = SceneObject::Create("Carrier");
    carrier->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    carrier->AddBehaviour<Rigidbody>()->useGravity = false;
    const Ref<SceneObject> part = SceneObject::Create("Part", carrier->transform());
    part->AddBehaviour<SphereCollider>()->radius = 0.3f;
    const Ref<ContactProbe> carrierProbe = carrier->AddBehaviour<ContactProbe>();
    const Ref<ContactProbe> partProbe = part->AddBehaviour<ContactProbe>();
    const Ref<ContactProbe> zoneProbe = zone->AddBehaviour<ContactProbe>();

    Steps();

    EXPECT_EQ(part->GetBehaviour<SphereCollider>()->attachedRigidbody(), carrier->GetBehaviour<Rigidbody>());
    EXPECT_THAT(partProbe->events, ElementsAre("TriggerEnter Zone"));
    EXPECT_THAT(carrierProbe->events, ElementsAre("TriggerEnter Zone"));
    EXPECT_THAT(zoneProbe->events, ElementsAre("TriggerEnter Part"));
}

TEST_F(ContactReports, CarryTheOtherColliderItsBodyContactsAndRelativeVelocity) {
    MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const Ref<SceneObject> crate = MakeBox("Crate", {0.0f, 0.55f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    crate->GetBehaviour<Rigidbody>()->SetVelocity({0.0f, -2.0f, 0.0f});
    const Ref<ContactProbe> probe = crate->AddBehaviour<ContactProbe>();

    Steps(3);

    ASSERT_THAT(probe->events, ElementsAre("CollisionEnter Floor"));
    const Collision& hit = probe->collisions.front();
    EXPECT_FALSE(hit.rigidbody) << "the floor is static";
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& point : hit.contacts) {
        EXPECT_NEAR(point.normal.y, 1.0f, 1e-4f) << "from the floor toward the crate";
        EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
    }
    // The floor is at rest, so this is 0 - (-2), about 2. A velocity read after the landing would
    // be near zero and fail.
    EXPECT_GT(hit.relativeVelocity.y, 1.0f) << "the floor's velocity minus the falling crate's";
}

// The ball lies inside the zone without gravity, so the contact ends through the change alone.
TEST_F(ContactReports, EndWhenAColliderGoesAwayOrChangesItsTriggerFlag) {
    struct Case {
        const char* name;
        void (*change)(SceneObject& zone);
        std::vector<std::string> zoneEvents;
        std::vector<std::string> ballEvents;
    };
    // Destroying the collider leaves the ball an exit whose other side is gone, and the zone's
    // probe hears no exit. A deactivated zone's probe is silent too, but the ball can still name
    // it. Clearing the trigger flag ends the trigger contact for both and starts a solid one, as
    // the overlap remains and the ball is dynamic.
    const Case cases[] = {
        {"destroyed",
         [](SceneObject& zone) { Destroy(zone.GetBehaviour<BoxCollider>()); },
         {"TriggerEnter Ball"},
         {"TriggerEnter Zone", "TriggerExit (gone)"}},
        {"object deactivated",
         [](SceneObject& zone) { zone.SetActive(false); },
         {"TriggerEnter Ball"},
         {"TriggerEnter Zone", "TriggerExit Zone"}},
        {"no longer a trigger",
         [](SceneObject& zone) { zone.GetBehaviour<BoxCollider>()->isTrigger = false; },
         {"TriggerEnter Ball", "TriggerExit Ball", "CollisionEnter Ball"},
         {"TriggerEnter Zone", "TriggerExit Zone", "CollisionEnter Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetForTests();
        Physics::SetGravity({});
        const Ref<SceneObject> zone = MakeBox("Zone", {}, {2.0f, 2.0f, 2.0f}, BodyKind::Static, true);
        const Ref<SceneObject> ball = MakeSphere("Ball", {0.0f, 0.5f, 0.0f}, 0.25f, BodyKind::Dynamic);
        const Ref<ContactProbe> zoneProbe = zone->AddBehaviour<ContactProbe>();
        const Ref<ContactProbe> ballProbe = ball->AddBehaviour<ContactProbe>();
        Steps();
        c.change(*zone);
        Steps(2);
        EXPECT_EQ(zoneProbe->events, c.zoneEvents);
        EXPECT_EQ(ballProbe->events, c.ballEvents);
    }
}

// The piece overlaps the player throughout, so the events come from changes of layer and matrix,
// not from motion.
TEST_F(ContactReports, FollowLayerChangesAndTheCollisionMatrixFromTheNextStep) {
    Physics::SetGravity({});
    const int ghosts = Physics::NameToLayer("NonVisible");
    const int players = Physics::NameToLayer("Player");
    ASSERT_GE(ghosts, 0);
    ASSERT_GE(players, 0);
    ASSERT_TRUE(Physics::GetIgnoreLayerCollision(ghosts, players));
    const Ref<SceneObject> player = MakeBox("Player", {}, Vector3::one, BodyKind::Kinematic, true);
    player->SetLayer(players);
    const Ref<SceneObject> piece = MakeSphere("Piece", {0.0f, 0.4f, 0.0f}, 0.25f, BodyKind::Dynamic);
    piece->SetLayer(ghosts);
    const Ref<ContactProbe> probe = player->AddBehaviour<ContactProbe>();

    Steps();
    EXPECT_THAT(probe->events, IsEmpty()) << "NonVisible and Player do not meet";

    piece->SetLayer(0);
    Steps();
    EXPECT_THAT(probe->events, ElementsAre("TriggerEnter Piece"));

    Physics::IgnoreLayerCollision(0, players);
    Steps();
    EXPECT_THAT(probe->events, ElementsAre("TriggerEnter Piece", "TriggerExit Piece"));
}

// The crate hangs 0.1 above the floor. Five steps of 0.02 s at 3 units a second cover about 0.3,
// enough to reach it, but only once Simulate is called.
TEST_F(ContactReports, StopWithAutomaticSimulationAndComeFromSimulateByHand) {
    MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const Ref<SceneObject> crate = MakeBox("Crate", {0.0f, 0.6f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<ContactProbe> probe = crate->AddBehaviour<ContactProbe>();
    crate->GetBehaviour<Rigidbody>()->SetVelocity({0.0f, -3.0f, 0.0f});

    Physics::SetAutoSimulation(false);
    Steps(10);
    EXPECT_EQ(crate->transform()->position(), Vector3(0.0f, 0.6f, 0.0f));
    EXPECT_THAT(probe->events, IsEmpty());

    for (int i = 0; i < 5; ++i) {
        Physics::Simulate(0.02f);
    }
    EXPECT_LT(crate->transform()->position().y, 0.6f);
    EXPECT_THAT(probe->events, ElementsAre("CollisionEnter Floor"));
}

/// Notes its fixed steps and its reports in one list, and throws on its first trigger report when told.
class StepAndContactProbe final : public Behaviour, public ContactListener {
  public:
    // Owned by the test, which must set it before the first fixed step: both callbacks write
    // through it unchecked.
    std::vector<std::string>* log = nullptr;
    bool throwOnce = false;

  protected:
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void OnTriggerEnter(Ref<Collider> other) override {
        log->push_back("TriggerEnter " + other->sceneObject()->name());
        // Clears the flag before the throw, so a later report does not throw again.
        if (std::exchange(throwOnce, false)) {
            throw std::runtime_error("listener failed");
        }
    }
};

// The ball starts at z = -3, outside the zone's -1 to 1, and the first of two steps puts it at the
// centre. Its report must fall between the two FixedUpdate calls, and the second call shows that a
// listener that threw goes on running.
TEST_F(ContactReports, ArriveInTheFixedStepAfterItsFixedUpdatesAndSurviveAThrowingListener) {
    Physics::SetGravity({});
    std::vector<std::string> log;
    const Ref<SceneObject> zone = MakeBox("Zone", {}, {2.0f, 2.0f, 2.0f}, BodyKind::Static, true);
    const Ref<StepAndContactProbe> first = zone->AddBehaviour<StepAndContactProbe>();
    first->log = &log;
    first->throwOnce = true;
    const Ref<ContactProbe> second = zone->AddBehaviour<ContactProbe>();
    const Ref<SceneObject> ball = MakeSphere("Ball", {0.0f, 0.0f, -3.0f}, 0.25f, BodyKind::Kinematic);
    ball->GetBehaviour<Rigidbody>()->MovePosition({});
    const LogCapture errors;
    RunFrame(0.04f);  // two fixed steps

    EXPECT_THAT(log, ElementsAre("FixedUpdate", "TriggerEnter Ball", "FixedUpdate"));
    EXPECT_THAT(second->events, ElementsAre("TriggerEnter Ball")) << "told after the first listener threw";
    EXPECT_EQ(CallbackErrorCount(), 1);
    EXPECT_THAT(
        errors.Messages(LogLevel::Error),
        ElementsAre("OnTriggerEnter of Engine::Testing::(anonymous namespace)::StepAndContactProbe on /Zone "
                    "threw: listener failed"));
}

// Both spheres hang on one body inside the zone, so the layer filter must work per collider:
// judged by the body alone, they would both report or both stay silent.
TEST_F(ContactReports, SortEachColliderOfABodyByItsOwnLayer) {
    Physics::SetGravity({});
    const int players = Physics::NameToLayer("Player");
    const int ghosts = Physics::NameToLayer("NonVisible");
    const Ref<SceneObject> zone = MakeBox("Zone", {}, {4.0f, 4.0f, 4.0f}, BodyKind::Static, true);
    zone->SetLayer(players);
    const Ref<SceneObject> cart = SceneObject::Create("Cart");
    cart->AddBehaviour<Rigidbody>();
    for (const char* name : {"Seen", "Unseen"}) {
        const Ref<SceneObject> part = SceneObject::Create(name, cart->transform());
        // Seen goes to x = 0.5 and Unseen to -0.5. With a radius of 0.3 they keep 0.4 apart.
        part->transform()->SetLocalPosition({name[0] == 'S' ? 0.5f : -0.5f, 0.0f, 0.0f});
        part->AddBehaviour<SphereCollider>()->radius = 0.3f;
    }
    // Child 1 is Unseen, the second one created. Seen keeps the layer it was made with, which
    // meets the zone's.
    cart->transform()->GetChild(1)->sceneObject()->SetLayer(ghosts);
    const Ref<ContactProbe> probe = zone->AddBehaviour<ContactProbe>();

    Steps();

    EXPECT_THAT(probe->events, ElementsAre("TriggerEnter Seen"));
}

}  // namespace
}  // namespace Engine::Testing
