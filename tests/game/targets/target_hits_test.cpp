// Thrown newspapers against every kind of target beside the road, and the same contacts by newspapers
// that were never thrown.
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/levels/prototype_utils.h"
#include "game/shared/animation_constants.h"
#include "game/shared/physics_layers.h"
#include "game/targets/house_comp.h"
#include "game/targets/movable_platform_comp.h"
#include "game/targets/physics_obstacle_comp.h"
#include "game/targets/pointer_system.h"
#include "game/targets/target_citizen_comp.h"
#include "game/targets/target_citizen_system.h"
#include "game/targets/trigger_button_comp.h"
#include "integration/components/animator_comp.h"
#include "integration/components/trigger_comp.h"
#include "integration/entity_extensions.h"
#include "integration/scene_object_entity.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/targets_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace ZeltoGame::Systems {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::ZeltoEcsIntegration::Components::AnimatorComp;

/// Whether the target's own reaction to a hit shows.
using ReactionTest = bool (*)();

// One kind of target with all that the shared hit test needs to aim at it and judge the result.
// Target and root differ for the button alone: its gate is moved as a whole, so that the barrier
// stays with the button.
struct TargetKind {
    const char* name;
    /// The target: the object with its marker.
    const char* target;
    /// The object moved so that the target is the nearest one ahead, at TargetZ.
    const char* root;
    /// Where a newspaper must go to touch the target, from the target's position.
    Vector3 touch;
    // Must be false before a hit as well as true after one, because the run with a newspaper that
    // was never thrown expects false from the same function.
    ReactionTest reacted;
    /// The marker shown once the target is done.
    const char* nextMarker;
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in failures
// instead of the bytes of the struct.
void PrintTo(const TargetKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The scene's other targets must lie farther ahead than this. Otherwise another marker would be
// showing, and the hit test would stop at its first assertion.
constexpr float TargetZ = 10.0f;

/// What each kind of target shows once hit.
class Reactions : public Testing::TargetsTest {
  public:
    static bool WindowLit() { return Object("/House/Window")->activeSelf(); }

    // Three signs together: the component's flag, the animator switched off, and no body under the
    // model still kinematic. One kinematic body is enough to turn bodiesLoose false.
    static bool CitizenKnockedOver() {
        const Zelto::Ecs::Entity citizen = EntityOf("/Citizen");
        const Engine::Ref<Engine::SceneObject> model = Object("/Citizen/Model");
        bool bodiesLoose = true;
        for (const auto& body : model->GetBehavioursInChildren<Engine::Rigidbody>()) {
            bodiesLoose = bodiesLoose && !body->isKinematic;
        }
        return citizen.GetComponent<Components::TargetCitizenComp>().isHit &&
               !citizen.GetComponent<AnimatorComp>().animator->enabled() && bodiesLoose;
    }

    // The bottle's sign is that its trigger component is gone, so later contacts have nothing left
    // to report them.
    static bool BottleSilent() {
        return !EntityOf("/Bottle").HasComponent<Zelto::ZeltoEcsIntegration::Components::TriggerComp>();
    }

    // The layer change must reach the crates and what hangs below them, such as the label, while
    // the obstacle's own object keeps its layer.
    static bool ObstacleKnockedAway() {
        const int nonVisible = PhysicsLayers::NonVisibleLayer();
        return EntityOf("/Obstacle").GetComponent<Components::PhysicsObstacleComp>().isHit &&
               Object("/Obstacle/Crate A")->layer() == nonVisible &&
               Object("/Obstacle/Crate A/Label")->layer() == nonVisible &&
               Object("/Obstacle/Crate B")->layer() == nonVisible &&
               Object("/Obstacle")->layer() != nonVisible;
    }

    // Follows the hit from the button to its barrier: both flags, the barrier's colliders gone,
    // the grey material, the sparks, the enlarged look, and the door on its way up. It has to be
    // asked some frames after the hit, since the scale and the door take time to get there.
    static bool BarrierOpened() {
        const Zelto::Ecs::Entity button = EntityOf("/Gate/Button");
        const Zelto::Ecs::Entity barrier = EntityOf("/Gate/Barrier");
        const Engine::Ref<Engine::SceneObject> look = Object("/Gate/Button/Look");
        const Engine::Ref<Engine::Renderer> renderer = look->GetBehaviour<Engine::Renderer>();
        const Engine::Ref<Engine::SceneObject> barrierObject = Object("/Gate/Barrier");
        return button.GetComponent<Components::TriggerButtonComp>().activated &&
               barrier.GetComponent<Components::MovablePlatformComp>().isActivated &&
               barrierObject->GetBehavioursInChildren<Engine::Collider>(true).empty() &&
               renderer->sharedMaterial() ==
                   Engine::Resources::Load<Engine::Material>("materials/button_gray") &&
               Object("/Gate/Button/Sparks")->GetBehaviour<Engine::ParticleSystem>()->isPlaying() &&
               look->GetBehaviour<Zelto::ZeltoEcsIntegration::SceneObjectEntity>() &&
               Engine::Vector3::Distance(look->transform()->localScale(), {1.5f, 1.5f, 1.5f}) < 1e-4f &&
               AnimationConstants::barrier_IsPlaying_OpenDoor02_0(
                   *barrier.GetComponent<AnimatorComp>().animator) &&
               // The opening state's clip lifts the door out of the road, from 1 to 4 over half a second.
               Object("/Gate/Barrier/Door")->transform()->localPosition().y > 2.0f;
    }
};

// The touch offsets lift the aim from the object's position to a part that can be hit. Once the
// house is done the citizen is the next one ahead; for the other kinds the house is.
const TargetKind Kinds[] = {
    {"House", "/House", "/House", {0, 2, 0}, &Reactions::WindowLit, "/Citizen"},
    {"Citizen", "/Citizen", "/Citizen", {0, 1, 0}, &Reactions::CitizenKnockedOver, "/House"},
    {"Bottle", "/Bottle", "/Bottle", {0, 0.5f, 0}, &Reactions::BottleSilent, "/House"},
    {"Obstacle", "/Obstacle", "/Obstacle", {0, 1, 0}, &Reactions::ObstacleKnockedAway, "/House"},
    {"Button", "/Gate/Button", "/Gate", {0, 0, 0}, &Reactions::BarrierOpened, "/House"},
};

// Runs each kind twice, with a thrown newspaper and with one never thrown, which makes ten tests
// from five rows.
class TargetHitsTest : public Testing::TargetsTest,
                       public ::testing::WithParamInterface<std::tuple<TargetKind, bool>> {
  protected:
    void SetUp() override { Load("scenes/targets_road"); }

    /// Moves the kind's target to TargetZ, the nearest of the targets ahead.
    static Vector3 BringNearest(const TargetKind& kind) {
        const Engine::Ref<Engine::Transform> root = Object(kind.root)->transform();
        // Measured at the target but applied to the root, so that the target itself lands on
        // TargetZ. A button at 38 under a gate at 40 would give a shift of -28, leaving the gate
        // at 12 and the button at 10.
        const float shift = TargetZ - Object(kind.target)->transform()->position().z;
        root->SetPosition(root->position() + Vector3{0, 0, shift});
        // The position is read after the move, so the touch point belongs to the new place.
        return Object(kind.target)->transform()->position() + kind.touch;
    }
};

TEST_P(TargetHitsTest, AThrownNewspaperScoresOnceAndTheTargetReactsOneNeverThrownCountsForNothing) {
    const auto& [kind, thrown] = GetParam();
    const Vector3 touch = BringNearest(kind);
    // One frame lets the markers react to the move; without the right marker showing, the later
    // checks would prove nothing.
    driver_.RunFrame();
    ASSERT_TRUE(Marker(kind.target).pointer->activeSelf());

    // Starts 2.5 short of the touch point. At 15 a second that takes about 0.17 s, or some 8
    // frames, so the 30 frames below leave over 0.4 s for the reaction to play out.
    const Vector3 start = touch - Vector3{0, 0, 2.5f};
    const Zelto::Ecs::Entity newspaper = PlaceNewspaper(start, thrown, {0, 0, 15});
    // The newspaper spends this frame clear of the target, so that the contact of the one never
    // thrown begins with the move below and not with its creation.
    driver_.RunFrame();
    if (!thrown) {
        // Carried into the target as the hand would carry it.
        Zelto::ZeltoEcsIntegration::EntityExtensions::GetTransform(newspaper)->SetPosition(touch);
    }
    driver_.RunFrames(30);

    // Progress starts at 0 here. A second score during the 30 frames would show as 1.0.
    EXPECT_EQ(Player().progress, thrown ? 0.5f : 0.0f);
    EXPECT_EQ(Marker(kind.target).isHit, thrown);
    EXPECT_EQ(kind.reacted(), thrown);
    EXPECT_EQ(Marker(kind.target).pointer->activeSelf(), !thrown);
    EXPECT_EQ(Marker(kind.nextMarker).pointer->activeSelf(), thrown);
    EXPECT_EQ(FeedbackTexts(), thrown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TargetHitsTest,
                         ::testing::Combine(::testing::ValuesIn(Kinds), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<TargetKind, bool>>& info) {
                             // Gives names such as HouseThrown and HouseNeverThrown, which keeps
                             // the ten tests distinct.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Thrown" : "NeverThrown");
                         });

class TargetHitEdgesTest : public Testing::TargetsTest {
  protected:
    void SetUp() override { Load("scenes/targets_road"); }
};

TEST_F(TargetHitEdgesTest, TwoNewspapersInOneFrameScoreOnceOnEveryKind) {
    // The targets stay where the scene puts them, and the ten newspapers are placed before any
    // frame runs, so that both of a pair arrive together.
    for (const TargetKind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        const Vector3 touch = Object(kind.target)->transform()->position() + kind.touch;
        // The pair flies 0.3 to either side of the touch point, which keeps the two apart while
        // both still reach the target.
        std::ignore = PlaceNewspaper(touch - Vector3{0.3f, 0, 2.5f}, true, {0, 0, 15});
        std::ignore = PlaceNewspaper(touch - Vector3{-0.3f, 0, 2.5f}, true, {0, 0, 15});
    }
    driver_.RunFrames(20);
    // Five kinds at 0.5 each; if both newspapers of a pair scored, this would be 5.
    EXPECT_EQ(Player().progress, 2.5f);
}

// Goes through the real drag and release instead of PlaceNewspaper, so the aimed arc itself has to
// end at the target.
TEST_F(TargetHitEdgesTest, ANewspaperReallyThrownAtAHouseLightsItsWindow) {
    BeginDrag();
    DragTo({0, -60});
    // The house goes where the arc ends; it is off the layer that stops the arc.
    const Engine::Ref<Engine::Transform> house = Object("/House")->transform();
    // Makes sure that the drag really aims ahead before the house is put there.
    ASSERT_GT(EndMarkerPosition().z, 1.0f);
    // Placed while the drag is still held, when the end of the arc is known. The house stands 1
    // lower than that end, so the newspaper comes in above its base. Releasing at the same drag
    // point keeps the arc unchanged.
    house->SetPosition(EndMarkerPosition() - Vector3{0, 1, 0});
    Release({0, -60});
    driver_.RunFrames(60);
    EXPECT_TRUE(Reactions::WindowLit());
    EXPECT_EQ(Player().progress, 0.5f);
}

TEST_F(TargetHitEdgesTest, AButtonWhoseBarrierIsGoneStillScoresAndOpensNothing) {
    // Kept from before the first hit, so both newspapers take the same way.
    const Vector3 button = Object("/Gate/Button")->transform()->position();
    std::ignore = PlaceNewspaper(button - Vector3{0, 0, 2.5f}, true, {0, 0, 15});
    driver_.RunFrames(30);
    ASSERT_EQ(Player().progress, 0.5f);

    // As a second button of the same barrier would find it once the barrier has faded away.
    EntityOf("/Gate/Barrier").Destroy();
    // Clearing the flag makes the button ready for a hit again, now with no barrier entity behind
    // it. The progress going from 0.5 to 1.0 shows that the second hit was taken and that the lost
    // barrier did not stop the frames.
    EntityOf("/Gate/Button").GetComponent<Components::TriggerButtonComp>().activated = false;
    std::ignore = PlaceNewspaper(button - Vector3{0, 0, 2.5f}, true, {0, 0, 15});
    driver_.RunFrames(30);
    EXPECT_EQ(Player().progress, 1.0f);
}

// Measures the walk in three parts: the plain steps, the frame of the hit, and the frames after
// it.
TEST_F(TargetHitEdgesTest, ACitizenWalksAlongItsOwnForwardUntilTheFrameOfItsHitAndNeverAfter) {
    const Engine::Ref<Engine::Transform> citizen = Object("/Citizen")->transform();
    EntityOf("/Citizen").GetComponent<Components::TargetCitizenComp>().speed = 2.0f;
    citizen->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    const Vector3 start = citizen->position();
    driver_.RunFrames(5);
    // 2 a second for 5 frames of 0.02 s, along the citizen's forward (+x once turned).
    EXPECT_PRED_FORMAT3(VectorNear, (start + Vector3{0.2f, 0, 0}), citizen->position(), 1e-4f);

    // The newspaper needs about 0.17 s for its 2.5, and in that time the citizen walks about 0.33
    // along +x, so the aim leads it by 0.3.
    std::ignore = PlaceNewspaper(citizen->position() + Vector3{0.3f, 1, -2.5f}, true, {0, 0, 15});
    const auto& target = EntityOf("/Citizen").GetComponent<Components::TargetCitizenComp>();
    Vector3 before = citizen->position();
    // At the end of the loop, before holds the position from just ahead of the frame of the hit.
    // The limit of 60 frames ends the loop if the newspaper misses, and the assertion below
    // reports that.
    for (int frame = 0; frame < 60 && !target.isHit; ++frame) {
        before = citizen->position();
        driver_.RunFrame();
    }
    ASSERT_TRUE(target.isHit);
    // One step is 2 a second times 0.02 s, which is 0.04.
    EXPECT_PRED_FORMAT3(VectorNear, (before + Vector3{0.04f, 0, 0}), citizen->position(), 1e-4f)
        << "the frame of the hit still takes its step";
    const Vector3 knockedOver = citizen->position();
    driver_.RunFrames(20);
    EXPECT_EQ(citizen->position(), knockedOver) << "a hit citizen walks no more";
}

TEST_F(TargetHitEdgesTest, APassedHouseIgnoresNewspapersWhileAPassedCitizenOrBottleStillScores) {
    const struct {
        const char* target;
        Vector3 touch;
    } targets[] = {{"/House", {0, 2, 0}}, {"/Citizen", {0, 1, 0}}, {"/Bottle", {0, 0.5f, 0}}};
    // Closed as the target markers close a target the player has passed.
    for (const auto& each : targets) {
        // Sets only the marker's flag. The citizen keeps its own isHit and the bottle its trigger
        // component, so those two can still take a hit.
        Marker(each.target).isHit = true;
    }
    // Lets a frame pass with the markers closed before any newspaper exists.
    driver_.RunFrame();

    for (const auto& each : targets) {
        const Vector3 touch = Object(each.target)->transform()->position() + each.touch;
        std::ignore = PlaceNewspaper(touch - Vector3{0, 0, 2.5f}, true, {0, 0, 15});
    }
    driver_.RunFrames(30);
    EXPECT_FALSE(Reactions::WindowLit()) << "the house's marker is its one hit flag";
    EXPECT_TRUE(Reactions::CitizenKnockedOver());
    EXPECT_TRUE(Reactions::BottleSilent());
    // The citizen and the bottle give 0.5 each, the house nothing.
    EXPECT_EQ(Player().progress, 1.0f);
}

TEST_F(TargetHitEdgesTest, ANewspaperLandingAfterTheLevelsEndStillScores) {
    PrototypeUtils::LevelFailed(World(), 0.0f);
    // The failure is given two frames to take effect, and the assertion confirms that the level is
    // over before the newspaper is placed.
    driver_.RunFrames(2);
    ASSERT_TRUE(LevelSystem<PointerSystem>().levelState->IsLevelOver());

    const Vector3 house = Object("/House")->transform()->position() + Vector3{0, 2, 0};
    std::ignore = PlaceNewspaper(house - Vector3{0, 0, 2.5f}, true, {0, 0, 15});
    driver_.RunFrames(30);
    EXPECT_TRUE(Reactions::WindowLit());
    EXPECT_EQ(Player().progress, 0.5f);
}

// The expected impulse is 100 times the unit vector from the body to the newspaper, with its
// height dropped after normalising. For an offset of (0, 3, 4) the length is 5, so z gets 0.8 *
// 100 = 80; flattening first would give 100. Straight above, nothing remains and the impulse is
// zero.
TEST(TargetCitizenImpulse, PushesTheNearestBodyTowardTheNewspaperAlongTheGroundOnly) {
    struct Case {
        const char* name;
        Vector3 body;
        Vector3 newspaper;
        Vector3 impulse;
    };
    const Case cases[] = {
        {"level, ahead", {0, 1, 0}, {0, 1, 3}, {0, 0, 100}},
        {"level, to the side", {1, 1, 1}, {-2, 1, 1}, {-100, 0, 0}},
        {"straight above", {0, 1, 0}, {0, 4, 0}, {0, 0, 0}},
        {"above and ahead", {0, 0, 0}, {0, 3, 4}, {0, 0, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT3(VectorNear, c.impulse,
                            TargetCitizenSystem::ImpulseTowardNewspaper(c.body, c.newspaper), 1e-4f);
    }
}

}  // namespace
}  // namespace ZeltoGame::Systems
