/*
 * Checks what a Rigidbody does with gravity, pushes, its own transform and the colliders below it,
 * down to the numbers. Pushes, switches of kind and transform writes are made between steps, and
 * the results are read from the body, the transform or the collider. Tests that need exact
 * velocities set gravity to zero first, so that a step of 0.02 s has a single cause to account
 * for. Table tests reset the engine for a case, and the last test compares two whole runs.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_test_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

using RigidbodyTest = PhysicsTest;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

TEST_F(RigidbodyTest, FallsUnderGravityLandsOnABoxAndComesToRest) {
    MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const Ref<SceneObject> crate = MakeBox("Crate", {0.0f, 5.0f, 0.0f}, Vector3::one, BodyKind::Dynamic);
    const Ref<Rigidbody> body = crate->GetBehaviour<Rigidbody>();
    const Ref<ContactProbe> probe = crate->AddBehaviour<ContactProbe>();

    Steps(10);
    // Free fall: v = g t after 0.2 s (Bullet integrates velocity first).
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-3f);
    EXPECT_LT(crate->transform()->position().y, 5.0f) << "the pose is written to the transform";

    // Together with the first ten steps this is 6 s. The fall of 4.5 units takes just under 1 s,
    // which leaves the rest for settling and falling asleep.
    Steps(290);
    ExpectNear(crate->transform()->position(), {0.0f, 0.5f, 0.0f}, 0.02f);
    EXPECT_LT(body->velocity().Magnitude(), 0.05f);
    EXPECT_TRUE(body->IsSleeping());
    // The exact list also rules out a bounce that parts from the floor, which would add a
    // CollisionExit and a second enter.
    EXPECT_THAT(probe->events, ElementsAre("CollisionEnter Floor"));
}

// A sleeping body is skipped by the simulation, so it would stay in the air unless the change to
// the floor wakes it.
TEST_F(RigidbodyTest, SleepingBodyWakesWhenWhatItRestsOnGoesOrMoves) {
    struct Case {
        const char* name;
        void (*change)(SceneObject& floor);
    };
    const Case cases[] = {
        {"destroyed", [](SceneObject& floor) { floor.SetActive(false); }},
        {"moved away",
         [](SceneObject& floor) {
             // The floor is 10 deep, so it now spans z from 45 to 55, clear of the crate.
             floor.transform()->SetPosition({0.0f, -0.5f, 50.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetForTests();
        const Ref<SceneObject> floor = MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        const Ref<SceneObject> crate = MakeBox("Crate", {0.0f, 0.5f, 0.0f}, Vector3::one, BodyKind::Dynamic);
        Steps(200);
        ASSERT_TRUE(crate->GetBehaviour<Rigidbody>()->IsSleeping());
        c.change(*floor);
        // In 20 steps, 0.4 s, free fall covers about 0.8 units and takes the crate from 0.5 to
        // roughly -0.3.
        Steps(20);
        EXPECT_LT(crate->transform()->position().y, 0.0f) << "it falls instead of hanging in the air";
    }
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheyShould) {
    struct Case {
        const char* name;
        ForceMode mode;
        /// Velocity after one step of 0.02 s with mass 2 and a push of 10 along x.
        float expected;
    };
    // Force and impulse are divided by the mass, the other two are not; force and acceleration are
    // multiplied by the step. That gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {"force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {"acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
        {"impulse", ForceMode::Impulse, 10.0f / 2.0f},
        {"velocity change", ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetForTests();
        Physics::SetGravity({});
        const Ref<SceneObject> crate = MakeBox("Crate", {}, Vector3::one, BodyKind::Dynamic);
        const Ref<Rigidbody> body = crate->GetBehaviour<Rigidbody>();
        body->mass = 2.0f;
        body->angularDrag = 0.0f;
        Steps();
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        // Force and acceleration become velocity over a step, so the reading has to wait for one.
        Steps();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreFallingOffToTheRadius) {
    struct Case {
        const char* name;
        Vector3 position;
        float upwardsModifier;
        Vector3 expected;  // velocity change for an impulse of 10 on a mass of 1, radius 5
    };
    // The push fades linearly as 10 x (1 - distance / 5): 8 at distance 1, 5 at 2.5, 0 at 5, and
    // it stays 0 beyond instead of turning into a pull. Distance counts to the body's centre, not
    // to the sphere's surface. The lift of 1 tilts the direction to (1, 1, 0), while the strength
    // still comes from the real distance and remains 8.
    const Case cases[] = {
        {"one unit away", {1.0f, 0.0f, 0.0f}, 0.0f, {8.0f, 0.0f, 0.0f}},
        {"half the radius", {0.0f, 0.0f, -2.5f}, 0.0f, {0.0f, 0.0f, -5.0f}},
        {"at the radius", {5.0f, 0.0f, 0.0f}, 0.0f, {}},
        {"beyond it", {0.0f, 7.0f, 0.0f}, 0.0f, {}},
        {"lifted", {1.0f, 0.0f, 0.0f}, 1.0f, Vector3(1.0f, 1.0f, 0.0f).Normalized() * 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetForTests();
        Physics::SetGravity({});
        const Ref<SceneObject> piece = MakeSphere("Piece", c.position, 0.2f, BodyKind::Dynamic);
        const Ref<Rigidbody> body = piece->GetBehaviour<Rigidbody>();
        // No step runs in this test, so the impulse has to show in the velocity right away, even
        // on a body just made.
        body->AddExplosionForce(10.0f, {}, 5.0f, c.upwardsModifier, ForceMode::Impulse);
        ExpectNear(body->velocity(), c.expected, 1e-4f);
    }
}

TEST_F(RigidbodyTest, SwitchedToDynamicAfterMovePositionStartsFromTheTarget) {
    Physics::SetGravity({});
    const Ref<SceneObject> paper = MakeSphere("Paper", {}, 0.1f, BodyKind::Kinematic);
    const Ref<Rigidbody> body = paper->GetBehaviour<Rigidbody>();
    Steps();
    // The move is still waiting for a step when the body is switched. If the switch dropped the
    // target, the body would end at 0.2 instead of 3.2.
    body->MovePosition({0.0f, 0.0f, 3.0f});
    body->isKinematic = false;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Steps();
    // From the target, one step at 10 units per second.
    ExpectNear(paper->transform()->position(), {0.0f, 0.0f, 3.2f}, 1e-4f);
    ExpectNear(body->velocity(), {0.0f, 0.0f, 10.0f}, 1e-4f);
}

TEST_F(RigidbodyTest, APushRightAfterASwitchMeetsTheBodyAsItNowIs) {
    struct Case {
        const char* name;
        BodyKind from;
        bool switchToKinematic;
        void (*push)(Rigidbody& body);
        float expectedSpeed;
    };
    const Case cases[] = {
        {"impulse after a switch to dynamic", BodyKind::Kinematic, false,
         [](Rigidbody& body) {
             body.AddForce({0.0f, 0.0f, 2.0f}, ForceMode::Impulse);
         },
         2.0f},
        {"push at a point after a switch to dynamic", BodyKind::Kinematic, false,
         [](Rigidbody& body) {
             body.AddForceAtPosition({0.0f, 0.0f, 2.0f}, body.worldCenterOfMass(), ForceMode::Impulse);
         },
         2.0f},
        {"velocity change after a switch to dynamic", BodyKind::Kinematic, false,
         [](Rigidbody& body) {
             body.AddForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
         },
         3.0f},
        {"impulse after a switch to kinematic", BodyKind::Dynamic, true,
         [](Rigidbody& body) {
             body.AddForce({0.0f, 0.0f, 2.0f}, ForceMode::Impulse);
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        Physics::SetGravity({});
        const Ref<SceneObject> ball = MakeSphere("Ball", {}, 0.5f, c.from);
        const Ref<Rigidbody> body = ball->GetBehaviour<Rigidbody>();
        body->mass = 1.0f;
        Steps();
        body->isKinematic = c.switchToKinematic;
        // The push comes with no step since the switch, so it must go by the new kind. With mass 1
        // an impulse of 2 gives speed 2; a body turned kinematic takes no push and stays at 0.
        c.push(*body);
        Steps();
        EXPECT_NEAR(body->velocity().z, c.expectedSpeed, 1e-4f);
    }
}

TEST_F(RigidbodyTest, FollowsItsTransform) {
    Physics::SetGravity({});
    const Ref<SceneObject> crate = MakeBox("Crate", {}, Vector3::one, BodyKind::Dynamic);
    const Ref<SceneObject> lift = MakeBox("Lift", {5.0f, 0.0f, 0.0f}, Vector3::one, BodyKind::Kinematic);
    const Ref<Rigidbody> crateBody = crate->GetBehaviour<Rigidbody>();
    const Ref<Rigidbody> liftBody = lift->GetBehaviour<Rigidbody>();
    crateBody->SetVelocity({1.0f, 0.0f, 0.0f});
    // This takes the crate to x = 0.02; the teleport below puts it back to 0, so the later 0.02
    // comes from one step and not two.
    Steps();

    // Writing a dynamic body's transform teleports it and keeps its velocity.
    crate->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    // A kinematic body follows its transform as a motion.
    lift->transform()->SetPosition({5.0f, 1.0f, 0.0f});
    EXPECT_EQ(liftBody->position(), Vector3(5.0f, 0.0f, 0.0f)) << "until the next step";
    Steps();
    ExpectNear(crate->transform()->position(), {0.02f, 10.0f, 0.0f}, 1e-4f);
    ExpectNear(crateBody->velocity(), {1.0f, 0.0f, 0.0f}, 1e-4f);
    ExpectNear(liftBody->position(), {5.0f, 1.0f, 0.0f}, 1e-5f);
    // One unit covered in one step of 0.02 s makes 50 units per second.
    ExpectNear(liftBody->velocity(), {0.0f, 50.0f, 0.0f}, 1e-2f);
}

TEST_F(RigidbodyTest, AKinematicBodyCarriedByItsParentTurnsDynamicAtTheParentsSpeed) {
    Physics::SetGravity({});
    const Ref<SceneObject> cart = SceneObject::Create("Cart");
    const Ref<SceneObject> rider = SceneObject::Create("Rider", cart->transform());
    rider->AddBehaviour<SphereCollider>();
    AddBody(*rider, BodyKind::Kinematic);
    const Ref<Rigidbody> body = rider->GetBehaviour<Rigidbody>();
    Steps();
    // The cart moves 0.1 a step of 0.02 s: 5 units a second.
    for (int step = 1; step <= 3; ++step) {
        // The rider's own transform is not written; its speed has to be worked out from where the
        // parent takes it.
        cart->transform()->SetPosition({0.0f, 0.0f, 0.1f * static_cast<float>(step)});
        Steps();
    }
    body->isKinematic = false;
    // The cart stands still in this step, so the rider goes on from 0.3 by its own speed: 0.3 + 5
    // x 0.02 = 0.4.
    Steps();
    ExpectNear(body->velocity(), {0.0f, 0.0f, 5.0f}, 1e-3f);
    ExpectNear(rider->transform()->position(), {0.0f, 0.0f, 0.4f}, 1e-4f);
}

TEST_F(RigidbodyTest, CarriesTheCollidersBelowIt) {
    Physics::SetGravity({});
    const Ref<SceneObject> cart = SceneObject::Create("Cart");
    const Ref<SceneObject> wheel = SceneObject::Create("Wheel", cart->transform());
    wheel->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    const Ref<SphereCollider> sphere = wheel->AddBehaviour<SphereCollider>();
    EXPECT_FALSE(sphere->attachedRigidbody()) << "static before the body comes";

    const Ref<Rigidbody> body = cart->AddBehaviour<Rigidbody>();
    // Adding the body attaches the collider below it at once, without a step.
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    // The centre of mass is the colliders' centroid.
    ExpectNear(body->worldCenterOfMass(), {2.0f, 0.0f, 0.0f}, 1e-5f);
    body->SetVelocity({0.0f, 1.0f, 0.0f});
    Steps();
    // The wheel has no body of its own; its transform and its collider's bounds follow the cart's
    // body, which rose by 1 x 0.02.
    ExpectNear(wheel->transform()->position(), {2.0f, 0.02f, 0.0f}, 1e-5f);
    ExpectNear(sphere->bounds().center, {2.0f, 0.02f, 0.0f}, 1e-5f);

    body->SetEnabled(false);
    EXPECT_FALSE(sphere->attachedRigidbody()) << "static again";
}

TEST_F(RigidbodyTest, RunsTheSameWayTwice) {
    const auto run = [] {
        // The reset belongs inside the run: the second pass must start from the same empty engine
        // as the first.
        ResetForTests();
        MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        std::vector<Ref<SceneObject>> crates;
        // Crates of height 1 are spaced 1.1 apart, and their x offsets cycle through 0, 0.3, 0.6
        // and 0.9, so they sit off-centre above each other. With many contacts at once, a
        // difference in solving order is likely to show.
        for (int i = 0; i < 20; ++i) {
            crates.push_back(
                MakeBox("Crate " + std::to_string(i),
                        {0.3f * static_cast<float>(i % 4), 1.0f + 1.1f * static_cast<float>(i), 0.0f},
                        Vector3::one, BodyKind::Dynamic));
        }
        Steps(120);
        std::string state;
        for (const Ref<SceneObject>& crate : crates) {
            const Vector3 p = crate->transform()->position();
            const Quaternion q = crate->transform()->rotation();
            for (const float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                // to_string writes six decimals, so smaller differences do not show in the
                // comparison.
                state += std::to_string(value) + " ";
            }
        }
        return state;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Engine::Testing
