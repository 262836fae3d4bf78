#include "game/ride/player_comp.h"

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Components {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;

/// The random share of each body, drawn in the order SetRagdollActive draws them, and the bodies.
struct Loosened {
    float first;
    float second;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
};

/// The open road's character, standing still and facing +z, with its kinematic ragdoll: the body on
/// "Ragdoll" and the one on its child "Head", each of mass 1.
class PlayerCompTest : public Testing::GameTest {
  protected:
    void SetUp() override { Load("scenes/open_road"); }

    /// SetRagdollActive with a seeded generator.
    static Loosened LoosenTheRagdoll();
};

Loosened PlayerCompTest::LoosenTheRagdoll() {
    constexpr int Seed = 7;
    Engine::Random::InitState(Seed);
    Loosened loosened{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f), {}};
    const PlayerComp& player = EntityOf("/Character").GetComponent<PlayerComp>();
    loosened.bodies = player.ragdollParent->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>();
    Engine::Random::InitState(Seed);
    player.SetRagdollActive();
    return loosened;
}

TEST_F(PlayerCompTest, TheRagdollsBodiesStopBeingKinematic) {
    const Loosened loosened = LoosenTheRagdoll();
    ASSERT_EQ(loosened.bodies.size(), 2U);
    for (const auto& body : loosened.bodies) {
        EXPECT_FALSE(body->isKinematic);
    }
    // Free bodies: pushed up, then pulled down by gravity.
    const Vector3 before = loosened.bodies[1]->position();
    driver_.RunFrame();
    const float risingSpeed = loosened.bodies[1]->velocity().y;
    driver_.RunFrames(5);
    EXPECT_GT(loosened.bodies[1]->position().y, before.y);
    EXPECT_LT(loosened.bodies[1]->velocity().y, risingSpeed);
}

TEST_F(PlayerCompTest, EachRagdollBodyTakesItsOwnSidewaysPush) {
    const Loosened loosened = LoosenTheRagdoll();
    ASSERT_EQ(loosened.bodies.size(), 2U);
    ASSERT_NE(loosened.first, loosened.second);
    driver_.RunFrame();
    // right * r * 10 - forward + up * 10, at mass 1 a change of velocity, then one step of gravity.
    const Vector3 gravityStep = Engine::Physics::gravity() * 0.02f;
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(10 * loosened.first, 10, -1) + gravityStep,
                        loosened.bodies[0]->velocity(), 1e-3f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(10 * loosened.second, 10, -1) + gravityStep,
                        loosened.bodies[1]->velocity(), 1e-3f);
}

TEST_F(PlayerCompTest, ARidingCharactersBodiesAreThrownByThePushAloneNotByTheRide) {
    // Kinematic bodies moved with the character, as a motion, carry its speed and its turn.
    const struct {
        const char* name;
        const char* scene;
        /// Before each frame: how the ragdoll is turned beside the character's own ride (none without).
        void (*turn)(Engine::Transform& ragdoll, int frame);
        Vector3 carriedVelocity;
        Vector3 carriedSpin;
    } rides[] = {
        // The level's character rides along +z at 8 a second.
        {"riding on", "scenes/level", nullptr, {0, 0, 8}, {}},
        // The open road's character stands; its body turns about up at 90 degrees a second, as on a bend.
        {"turning",
         "scenes/open_road",
         [](Engine::Transform& ragdoll, int frame) {
             ragdoll.SetLocalRotation(
                 Engine::Quaternion::Euler(0.0f, 1.8f * static_cast<float>(frame + 1), 0.0f));
         },
         {},
         {0, Engine::Mathf::PI / 2.0f, 0}},
    };
    for (const auto& ride : rides) {
        SCOPED_TRACE(ride.name);
        Load(ride.scene);
        const PlayerComp& player = EntityOf("/Character").GetComponent<PlayerComp>();
        driver_.RunFrames(30, [&](int frame) {
            if (ride.turn != nullptr) {
                ride.turn(*player.ragdollParent, frame);
            }
        });
        const std::vector<Engine::Ref<Engine::Rigidbody>> bodies =
            player.ragdollParent->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>();
        ASSERT_EQ(bodies.size(), 2U);
        for (const auto& body : bodies) {
            ASSERT_PRED_FORMAT3(VectorNear, ride.carriedVelocity, body->velocity(), 1.0f);
            ASSERT_PRED_FORMAT3(VectorNear, ride.carriedSpin, body->angularVelocity(), 0.1f);
        }

        constexpr int Seed = 7;
        Engine::Random::InitState(Seed);
        const float first = Engine::Random::Range(-1.0f, 1.0f);
        const Vector3 push =
            player.ragdollParent->right() * (10 * first) - player.ragdollParent->forward() + Vector3::up * 10;
        Engine::Random::InitState(Seed);
        player.SetRagdollActive();
        driver_.RunFrame();
        // As from rest: the push at mass 1, then one step of gravity; none of the ride's motion, and
        // no turn (the push acts at the centre of mass).
        const Vector3 gravityStep = Engine::Physics::gravity() * 0.02f;
        EXPECT_PRED_FORMAT3(VectorNear, push + gravityStep, bodies[0]->velocity(), 1e-3f);
        for (const auto& body : bodies) {
            EXPECT_PRED_FORMAT3(VectorNear, Vector3::zero, body->angularVelocity(), 1e-3f);
        }
    }
}

}  // namespace
}  // namespace ZeltoGame::Components
