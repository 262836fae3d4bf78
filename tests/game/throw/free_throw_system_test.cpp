#include "game/throw/free_throw_system.h"

#include "ecs/world/entity.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/targets/pointer_comp.h"
#include "game/throw/free_throw_comp.h"
#include "game/throw/newspaper_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/scene_object_entity.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/throw_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Systems {
namespace {

using Components::FreeThrowComp;
using Components::NewspaperComp;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::ZeltoEcsIntegration::Components::DestroyOutOfScreenComp;
using Zelto::ZeltoEcsIntegration::Components::RigidbodyComp;

constexpr float Step = 0.02f;

/// One thrown newspaper, followed frame by frame until its hand-over.
struct Flight {
    Zelto::Ecs::Entity newspaper;
    /// Where the preview's end marker stood when the finger lifted.
    Vector3 end;
    FreeThrowComp released;
    /// The body's position after each frame of the flight, the hand-over frame's last.
    std::vector<Vector3> positions;
    /// The body's velocity after the hand-over frame.
    Vector3 velocity;
    bool handedOver = false;

    [[nodiscard]] Engine::Rigidbody& Body() const {
        return *newspaper.GetComponent<RigidbodyComp>().engineRigidbody;
    }
    /// Follows the flight through the frame just run.
    void Observe() {
        if (handedOver) {
            return;
        }
        positions.push_back(Body().position());
        if (!newspaper.HasComponent<FreeThrowComp>()) {
            handedOver = true;
            velocity = Body().velocity();
        }
    }
};

/// The open road: nothing on "Default" stops an arc, and the character stands still.
class FreeThrowSystemTest : public Testing::ThrowTest {
  protected:
    void SetUp() override { Load("scenes/open_road"); }

    /// A touch dragged by `offset` and released: the newspaper flies.
    Flight Throw(Vector2 offset) {
        BeginDrag();
        DragTo(offset);
        Flight flight{Player().newspaperEntity, EndMarkerPosition(), {}, {}, {}};
        Release(offset);
        flight.released = flight.newspaper.GetComponent<FreeThrowComp>();
        return flight;
    }

    void RunUntilHandedOver(const std::vector<Flight*>& flights) {
        for (int frame = 0; frame < 500; ++frame) {
            driver_.RunFrame();
            bool flying = false;
            for (Flight* flight : flights) {
                flight->Observe();
                flying = flying || !flight->handedOver;
            }
            if (!flying) {
                return;
            }
        }
        ADD_FAILURE() << "a newspaper is still flying after 500 frames";
    }

    /// The fixed steps of a flight of `duration` seconds: up to the first at which the summed step
    /// lengths reach it.
    [[nodiscard]] static int StepsOfFlight(float duration) {
        int steps = 0;
        float elapsed = 0.0f;
        while (elapsed < duration) {
            elapsed += Step;
            ++steps;
        }
        return steps;
    }

    /// What the flight's hand-over frame shows: the body went dynamic at the arc's end with the
    /// hand-over velocity, and one physics step (gravity included) has moved it since.
    static void ExpectHandedOverAtTheEnd(const Flight& flight) {
        ASSERT_TRUE(flight.handedOver);
        const Engine::Rigidbody& body = flight.Body();
        EXPECT_FALSE(body.isKinematic);
        EXPECT_EQ(body.collisionDetectionMode, Engine::CollisionDetectionMode::ContinuousDynamic);
        ASSERT_TRUE(flight.newspaper.HasComponent<DestroyOutOfScreenComp>());
        EXPECT_EQ(flight.newspaper.GetComponent<DestroyOutOfScreenComp>().boundSize, Vector3(1, 1, 1));

        ASSERT_GE(flight.positions.size(), 2U);
        const Vector3 lastPos = flight.positions[flight.positions.size() - 2];
        const float duration = flight.released.timer.Duration();
        // Vertically the arc's speed at its end; horizontally the last step's displacement times 30.
        const Vector3 handOver{(flight.end.x - lastPos.x) * 30, flight.released.initVelY - 50 * duration,
                               (flight.end.z - lastPos.z) * 30};
        EXPECT_PRED_FORMAT3(VectorNear, handOver + Engine::Physics::gravity() * Step, flight.velocity, 1e-3f);
        EXPECT_PRED_FORMAT3(VectorNear, flight.end, flight.positions.back() - flight.velocity * Step, 1e-3f);
    }
};

TEST_F(FreeThrowSystemTest, ANewspaperFliesItsArcAndIsHandedOverAtItsEnd) {
    Flight flight = Throw({20, 30});
    RunUntilHandedOver({&flight});
    EXPECT_EQ(static_cast<int>(flight.positions.size()), StepsOfFlight(flight.released.timer.Duration()));
    // Every step of the flight stands on the arc that the preview showed.
    for (std::size_t k = 0; k + 1 < flight.positions.size(); ++k) {
        const Vector3 flown = flight.positions[k] - flight.released.startPos;
        const float t = Step * static_cast<float>(k + 1);
        EXPECT_NEAR(Vector3::Dot(flown, flight.released.xzDir), 30 * t, 1e-3f);
        EXPECT_NEAR(flown.y, t * flight.released.initVelY - 25 * t * t, 1e-3f);
    }
    ExpectHandedOverAtTheEnd(flight);

    // From then on physics moves it.
    const Vector3 handedOverAt = flight.Body().position();
    driver_.RunFrames(3);
    EXPECT_LT(flight.Body().position().y, handedOverAt.y);
}

TEST_F(FreeThrowSystemTest, SeveralNewspapersFlyAtOnceEachOnItsOwnArc) {
    Flight ahead = Throw({0, 0});
    driver_.RunFrames(3);
    Flight right = Throw({25, -20});
    ASSERT_TRUE(ahead.newspaper.HasComponent<FreeThrowComp>());
    RunUntilHandedOver({&ahead, &right});
    ExpectHandedOverAtTheEnd(ahead);
    ExpectHandedOverAtTheEnd(right);
    EXPECT_GT(right.end.x, ahead.end.x + 5);
}

TEST_F(FreeThrowSystemTest, AHandedOverNewspaperOutOfViewIsDestroyedButNotDuringItsFlight) {
    // Fully right: the arc ends about 30 to the side, far out of the camera's view.
    Flight flight = Throw({300, 0});
    bool outOfViewInFlight = false;
    int frames = 0;
    for (; frames < 500; ++frames) {
        driver_.RunFrame();
        if (!flight.newspaper.IsAlive()) {
            break;
        }
        ASSERT_TRUE(flight.newspaper.HasComponent<FreeThrowComp>()) << "handed over and left alive";
        outOfViewInFlight = outOfViewInFlight || flight.Body().position().x > 20;
    }
    EXPECT_TRUE(outOfViewInFlight);
    // Destroyed in the frame of its hand-over, the frame's last.
    EXPECT_EQ(frames + 1, StepsOfFlight(flight.released.timer.Duration()));
}

TEST_F(FreeThrowSystemTest, TheTrailStaysHiddenInTheHandAndShowsFromTheRelease) {
    BeginDrag();
    const Zelto::Ecs::Entity newspaper = Player().newspaperEntity;
    const Engine::Ref<Engine::SceneObject> trail = newspaper.GetComponent<NewspaperComp>().trail;
    ASSERT_TRUE(trail);
    for (int frame = 0; frame < 5; ++frame) {
        DragTo({10.0f * static_cast<float>(frame), 30});
        EXPECT_FALSE(trail->activeSelf()) << "held, frame " << frame;
    }
    Release({40, 30});
    EXPECT_TRUE(trail->activeSelf());
}

TEST_F(FreeThrowSystemTest, ANewspaperFlyingThroughATriggerKeepsToItsArcAndIsNoticedOnTheWay) {
    Flight flight = Throw({0, 40});
    // A house whose trigger cube (4 on a side, centred 2 above its root) sits on the arc half way.
    const float half = flight.released.timer.Duration() * 0.5f;
    const Vector3 middle = flight.released.startPos + flight.released.xzDir * (30 * half) +
                           Vector3{0, half * flight.released.initVelY - 25 * half * half, 0};
    const Zelto::Ecs::Entity house = Zelto::ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
        World(), Engine::Resources::Load<Engine::Template>("templates/house"), middle - Vector3{0, 2, 0},
        Engine::Quaternion::identity);

    RunUntilHandedOver({&flight});
    EXPECT_EQ(static_cast<int>(flight.positions.size()), StepsOfFlight(flight.released.timer.Duration()));
    for (std::size_t k = 0; k + 1 < flight.positions.size(); ++k) {
        const Vector3 flown = flight.positions[k] - flight.released.startPos;
        const float t = Step * static_cast<float>(k + 1);
        EXPECT_NEAR(Vector3::Dot(flown, flight.released.xzDir), 30 * t, 1e-3f) << "step " << k;
        EXPECT_NEAR(flown.y, t * flight.released.initVelY - 25 * t * t, 1e-3f) << "step " << k;
    }
    ExpectHandedOverAtTheEnd(flight);
    EXPECT_TRUE(house.GetComponent<Components::PointerComp>().isHit) << "the house noticed it in flight";
}

}  // namespace
}  // namespace ZeltoGame::Systems
