/*
 * Checks that the physics world follows changes made to the scene between steps: ancestors moved,
 * objects reparented, settings and masses changed on sleeping bodies. The tests share one pattern:
 * build objects, run Steps so that physics takes them up, change something, then compare
 * transforms, bounds, attachments, sleep or contact events. Table tests reset the engine at the
 * start of a case and build their scene afresh. The expected numbers rest on a fixed step of 0.02
 * s.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

using PhysicsWorldTest = PhysicsTest;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

/// Top > Middle > Bottom, plain objects at the origin: a test puts its physics on them.
struct Chain {
    // Members are initialised in the order they are declared, so a parent exists before the object
    // made below it.
    Ref<SceneObject> top = SceneObject::Create("Top");
    Ref<SceneObject> middle = SceneObject::Create("Middle", top->transform());
    Ref<SceneObject> bottom = SceneObject::Create("Bottom", middle->transform());
};

TEST_F(PhysicsWorldTest, MovingAnAncestorMovesTheCollidersBelowItAtTheNextStep) {
    struct Case {
        const char* name;
        /// Puts the physics on the chain; gives the collider to follow.
        Ref<Collider> (*build)(const Chain& chain);
    };
    const Case cases[] = {
        {"a static collider two levels down",
         [](const Chain& chain) -> Ref<Collider> { return chain.bottom->AddBehaviour<BoxCollider>(); }},
        {"a static trigger",
         [](const Chain& chain) -> Ref<Collider> {
             const Ref<BoxCollider> box = chain.bottom->AddBehaviour<BoxCollider>();
             box->isTrigger = true;
             return box;
         }},
        {"a kinematic body's child collider",
         [](const Chain& chain) -> Ref<Collider> {
             chain.middle->AddBehaviour<Rigidbody>()->isKinematic = true;
             return chain.bottom->AddBehaviour<SphereCollider>();
         }},
        {"a collider on a kinematic body's own object",
         [](const Chain& chain) -> Ref<Collider> {
             chain.bottom->AddBehaviour<Rigidbody>()->isKinematic = true;
             return chain.bottom->AddBehaviour<BoxCollider>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The overlap query below expects exactly one collider, so the one from the case before
        // must be gone.
        ResetForTests();
        const Chain chain;
        chain.bottom->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        const Ref<Collider> collider = c.build(chain);
        Steps();
        ExpectNear(collider->bounds().center, {0.0f, 1.0f, 0.0f});

        // A quarter turn about z takes the collider from above the top to its left.
        chain.top->transform()->SetPositionAndRotation({5.0f, 0.0f, 0.0f},
                                                       Quaternion::Euler(0.0f, 0.0f, 90.0f));
        ExpectNear(collider->bounds().center, {0.0f, 1.0f, 0.0f});  // until the step
        Steps();
        // The turn carries the local offset (0, 1, 0) to (-1, 0, 0); added to the top at (5, 0, 0)
        // this gives (4, 0, 0).
        ExpectNear(collider->bounds().center, {4.0f, 0.0f, 0.0f});
        EXPECT_EQ(Physics::OverlapSphere({4.0f, 0.0f, 0.0f}, 0.1f).size(), 1U) << "queries see it there";

        // Moved again without anything read in between.
        chain.top->transform()->SetPosition({5.0f, 3.0f, 0.0f});
        Steps();
        // SetPosition leaves the quarter turn in place, so the offset is still (-1, 0, 0) and the
        // centre follows the top to y = 3.
        ExpectNear(collider->bounds().center, {4.0f, 3.0f, 0.0f});
    }
}

TEST_F(PhysicsWorldTest, ACollidersNewPlaceInTheTreeDecidesItsBodyAtTheNextStep) {
    const Chain chain;
    const Ref<Rigidbody> body = chain.top->AddBehaviour<Rigidbody>();
    body->isKinematic = true;
    const Ref<SceneObject> loose = SceneObject::Create("Loose");
    const Ref<BoxCollider> box = loose->AddBehaviour<BoxCollider>();
    Steps();
    EXPECT_FALSE(box->attachedRigidbody());

    // Bottom is two levels below the body on Top, so the box has to find its body past parents
    // that have none.
    loose->transform()->SetParent(chain.bottom->transform());
    Steps();
    EXPECT_EQ(box->attachedRigidbody(), body);
    // The box keeps its own parent here; what changes is an ancestor's place, and that alone has
    // to cost it the body.
    chain.bottom->transform()->SetParent({});
    Steps();
    EXPECT_FALSE(box->attachedRigidbody()) << "the subtree left the body";
}

// Writing a parent's transform moves the objects below it. If the resting body were written before
// the mover, the mover's 0.02 per step would carry it off its place, so the write order has to
// follow the tree as it is now and not the order of creation.
TEST_F(PhysicsWorldTest, ABodyMovedBelowAnotherByAnAncestorIsWrittenBackAfterIt) {
    Physics::SetGravity({});
    // Both one level down, the resting one made first: it was written back first.
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    const Ref<SceneObject> resting = MakeBox("Resting", {0.0f, 5.0f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    resting->transform()->SetParent(holder->transform());
    const Ref<SceneObject> base = SceneObject::Create("Base");
    const Ref<SceneObject> mover = MakeBox("Mover", {}, Vector3::one, BodyKind::Dynamic);
    mover->transform()->SetParent(base->transform());
    mover->GetBehaviour<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps();

    // Now the resting body sits below the moving one, two levels deeper than it.
    holder->transform()->SetParent(mover->transform());
    Steps(3);
    ExpectNear(resting->transform()->position(), {0.0f, 5.0f, 0.0f});
    ExpectNear(resting->GetBehaviour<Rigidbody>()->position(), {0.0f, 5.0f, 0.0f});
    // One step before the reparenting and three after it: 4 x 0.02 s at 1 unit per second is 0.08.
    ExpectNear(mover->transform()->position(), {0.08f, 0.0f, 0.0f});
}

TEST_F(PhysicsWorldTest, ABodyLeftAloneIsNotTakenUpAgainAndSleeps) {
    MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    // Other stands past the floor's edge at x = 5, so moving it later disturbs nothing the crate
    // touches.
    const Ref<SceneObject> other = MakeBox("Other", {8.0f, 0.5f, 0.0f});
    const Ref<SceneObject> crate = MakeBox("Crate", {0.0f, 0.5f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<Rigidbody> body = crate->GetBehaviour<Rigidbody>();
    // Placed every frame for a while: each placement is a teleport, which keeps the body awake.
    for (int frame = 0; frame < 150; ++frame) {
        // The z value alternates between 0 and 0.001, so a write differs from the one before and
        // counts as a move.
        crate->transform()->SetPosition({0.0f, 0.5f, 0.001f * static_cast<float>(frame % 2)});
        Steps();
    }
    EXPECT_FALSE(body->IsSleeping());

    // Left alone, it is not teleported again (which would wake it), and goes to sleep.
    Steps(150);
    EXPECT_TRUE(body->IsSleeping());
    other->transform()->SetPosition({8.0f, 0.5f, 3.0f});
    Steps(5);
    EXPECT_TRUE(body->IsSleeping()) << "another object's move is not this body's";
    crate->transform()->SetPosition({0.0f, 0.5f, 1.0f});
    Steps();
    EXPECT_FALSE(body->IsSleeping());
    // The wider tolerance leaves room for what gravity and the contact do during the step itself.
    ExpectNear(crate->transform()->position(), {0.0f, 0.5f, 1.0f}, 1e-2f);
}

TEST_F(PhysicsWorldTest, SettingsChangedOnASleepingBodyTakeEffectAtTheNextStep) {
    struct Scene {
        Ref<SceneObject> floor;
        Ref<SceneObject> crate;
        Ref<Rigidbody> body;
        Ref<ContactProbe> probe;
    };
    struct Case {
        const char* name;
        void (*change)(const Scene& scene);
        /// The crate's reports from the step after the change.
        std::vector<std::string> events;
        /// Whether the crate is below where it rested 20 steps after the change.
        bool falls;
    };
    const Case cases[] = {
        {"made kinematic",
         [](const Scene& s) { s.body->isKinematic = true; },
         {"CollisionExit Floor"},
         false},
        {"made a trigger",
         [](const Scene& s) { s.crate->GetBehaviour<BoxCollider>()->isTrigger = true; },
         {"CollisionExit Floor", "TriggerEnter Floor"},
         true},
        {"the floor made thinner",
         [](const Scene& s) {
             // The floor's top drops from 0 to -0.45, half of 0.1 above its centre at -0.5. The
             // crate then comes to rest near 0.05, which is below the 0.4 limit used further down.
             s.floor->GetBehaviour<BoxCollider>()->size = {10.0f, 0.1f, 10.0f};
         },
         {"CollisionExit Floor"},
         true},
        {"gravity off, then the floor gone",
         [](const Scene& s) {
             s.body->useGravity = false;
             s.floor->SetActive(false);
         },
         {"CollisionExit Floor"},
         false},
        {"frozen in height, then the floor gone",
         [](const Scene& s) {
             // Gravity stays on, so the frozen axis is what holds the crate up. The last case
             // removes the floor with neither setting changed, which shows that the removal itself
             // wakes the crate and lets it fall.
             s.body->constraints = RigidbodyConstraints::FreezePositionY;
             s.floor->SetActive(false);
         },
         {"CollisionExit Floor"},
         false},
        {"the floor gone, settings as they were",
         [](const Scene& s) { s.floor->SetActive(false); },
         {"CollisionExit Floor"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetForTests();
        Scene scene;
        scene.floor = MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        scene.crate = MakeBox("Crate", {0.0f, 0.5f, 0.0f}, Vector3::one, BodyKind::Dynamic);
        scene.body = scene.crate->GetBehaviour<Rigidbody>();
        Steps(200);
        ASSERT_TRUE(scene.body->IsSleeping());
        // The probe joins after the crate is asleep, so the first CollisionEnter with the floor is
        // not in its log and the list holds just what the change caused.
        scene.probe = scene.crate->AddBehaviour<ContactProbe>();

        c.change(scene);
        Steps();
        EXPECT_EQ(scene.probe->events, c.events);
        Steps(20);
        // The crate rests at 0.5. In the 21 steps since the change, 0.42 s, free fall covers
        // nearly 0.9 units, so 0.4 separates falling from staying without depending on exact
        // positions.
        EXPECT_EQ(scene.crate->transform()->position().y < 0.4f, c.falls)
            << "at " << scene.crate->transform()->position().y;
    }
}

TEST_F(PhysicsWorldTest, AMassChangedOnASleepingBodyCountsFromTheNextStep) {
    MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const Ref<SceneObject> crate = MakeBox("Crate", {0.0f, 0.5f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<Rigidbody> body = crate->GetBehaviour<Rigidbody>();
    Steps(200);
    ASSERT_TRUE(body->IsSleeping());

    body->mass = 4.0f;
    Steps();
    body->AddForce({8.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // An impulse of 8 on a mass of 4 gives 2, and it shows at once, with no step after AddForce.
    ExpectNear(body->velocity(), {2.0f, 0.0f, 0.0f});
}

}  // namespace
}  // namespace Engine::Testing
