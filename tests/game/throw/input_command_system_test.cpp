/*
 * Takes an aimed throw from touch to flight by feeding drags, running frames and reading the state
 * they leave. A touch puts a newspaper in the hand and creates an input entity whose
 * ThrowInputComp holds the current arc; drags refit that arc and its dotted preview; the lift
 * passes the arc to a FreeThrowComp on the newspaper and ends the input entity. The order matters,
 * because the arc thrown is that of the last held frame, not one aimed at the point of the lift.
 * Further tests cover a wall just ahead, a level that ends mid-aim, a lift without a touch and a
 * character replaced mid-aim.
 */
#include "game/throw/input_command_system.h"

#include "ecs/world/entity.h"
#include "engine/anim/animator.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/throw/free_throw_comp.h"
#include "game/throw/free_throw_system.h"
#include "game/throw/newspaper_comp.h"
#include "game/throw/throw_input_comp.h"
#include "integration/components/animator_comp.h"
#include "integration/entity_extensions.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/progress_test.h"
#include "tests/game/support/throw_test.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ZeltoGame::Systems {
namespace {

using Components::FreeThrowComp;
using Components::NewspaperComp;
using Components::ThrowInputComp;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::ZeltoEcsIntegration::EntityExtensions;

/// The open road: no collider on "Default" but an inactive wall just ahead of the throw's start, and a
/// character that stands still at (0, 1, 0), its throw starting at (0, 2.5, 0.5).
class InputCommandSystemTest : public Testing::ThrowTest {
  protected:
    void SetUp() override { Load("scenes/open_road"); }

    // Reads the current state of animator layer 1, the layer on which the grab and throw states
    // play.
    [[nodiscard]] static bool LayerOnePlays(const char* state) {
        return EntityOf("/Character")
            .GetComponent<Zelto::ZeltoEcsIntegration::Components::AnimatorComp>()
            .animator->currentStateInfo(1)
            .IsName(state);
    }
};

TEST_F(InputCommandSystemTest, TheAimOfADirectionRoundsTowardPositiveInfinity) {
    struct Case {
        const char* name;
        Vector2 direction;
        Vector3 aim;
    };
    const Case cases[] = {
        {"centred", {0, 0}, {0, 0, 26.25f}},
        {"pulled fully down", {0, -1}, {0, 0, 2.5f}},
        {"pushed fully up", {0, 1}, {0, 0, 50}},
        {"a slight pull left", {-0.001f, 0}, {0, 0, 26.25f}},
        {"a slight push right", {0.001f, 0}, {0.3f, 0, 26.25f}},
        {"fully right", {1, 0}, {30, 0, 26.25f}},
        {"the longest aim", {0.7601f, 0.6401f}, {33.264f, 0, 41.925f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT3(VectorNear, c.aim, InputCommandSystem::AimVector(c.direction), 1e-4f);
    }
}

TEST_F(InputCommandSystemTest, TheTouchStartFrameHoldsANewspaperAndShowsThePreview) {
    EXPECT_EQ(DotsShown(), 0);
    EXPECT_FALSE(EndMarkerShown());
    BeginDrag();
    ASSERT_TRUE(Aiming().inputEntity.IsAlive());
    ASSERT_NE(Aim().positions, nullptr);
    const Zelto::Ecs::Entity newspaper = Player().newspaperEntity;
    ASSERT_TRUE(newspaper.IsAlive());
    const Engine::Ref<Engine::Transform> held = EntityExtensions::GetTransform(newspaper);
    EXPECT_EQ(held->parent(), Player().newspaperTransform);
    EXPECT_EQ(held->localPosition(), Vector3::zero);
    // The trail stays off while the newspaper is in the hand; the release switches it on.
    EXPECT_FALSE(newspaper.GetComponent<NewspaperComp>().trail->activeSelf());
    EXPECT_FALSE(newspaper.HasComponent<FreeThrowComp>());
    // A centred knob: straight ahead, 26.25 long, sampled every 0.5.
    EXPECT_EQ(Aim().positions->size(), 53U);
    EXPECT_EQ(DotsShown(), 51);
    EXPECT_TRUE(EndMarkerShown());
    EXPECT_TRUE(LayerOnePlays("Grab"));

    // Later frames keep the same newspaper.
    DragTo({10, 0});
    EXPECT_EQ(Player().newspaperEntity, newspaper);
}

struct AimCase {
    const char* name;
    /// The drag, in pixels.
    Vector2 offset;
    // The expected horizontal aim, normalized: for the slight push right, (0.3, 0, 26.25) divided
    // by its length gives x = 0.0114278.
    Vector3 xzDir;
    /// Preview points: the start and every 0.5 step short of the aimed distance.
    int points;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// a dump of its bytes.
void PrintTo(const AimCase& c, std::ostream* out) {
    *out << c.name;
}

// The scene fixture already brings in the test base class, so the parameter comes from
// WithParamInterface instead of TestWithParam. GoogleTest builds a new fixture per row, so the
// scene is loaded afresh and no drag carries over.
class AimTableTest : public InputCommandSystemTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTableTest, ADragSetsTheArcAndItsPreview) {
    const AimCase& c = GetParam();
    BeginDrag();
    DragTo(c.offset);
    const ThrowInputComp& aim = Aim();
    const Vector3 start = ThrowStart();
    EXPECT_PRED_FORMAT3(VectorNear, c.xzDir, aim.xzDir, 1e-5f);
    // The component does not own its points: it refers to the list kept by the aiming system.
    ASSERT_EQ(aim.positions, &Aiming().trajectoryPositionList);
    // This has to be an ASSERT, since back() and the dot loop below rely on the size.
    ASSERT_EQ(static_cast<int>(aim.positions->size()), c.points);
    EXPECT_EQ(DotsShown(), c.points - 2);
    EXPECT_TRUE(EndMarkerShown());

    // The arc is fitted to end at the last sample, which is also where the end marker stands.
    const Vector3 last = aim.positions->back();
    // The reach stops at the last whole step and not at the aimed distance: 53 points give 0.5 *
    // 52 = 26, although the aim is 26.25 long.
    const float reach = 0.5f * static_cast<float>(c.points - 1);
    // The sample's height is swapped for the start's, so this compares the horizontal part alone;
    // the height is checked against the arc further down.
    EXPECT_PRED_FORMAT3(VectorNear, start + c.xzDir * reach, Vector3(last.x, start.y, last.z), 1e-4f);
    EXPECT_EQ(aim.endPos, last);
    EXPECT_EQ(EndMarkerPosition(), last);
    EXPECT_NEAR(aim.totalDistance, reach, 1e-4f);
    EXPECT_FLOAT_EQ(aim.totalTime, aim.totalDistance / 30);
    // The 25 is half of a gravity of 50, so this is the arc's height at the end of its time, which
    // has to meet the last sample.
    EXPECT_NEAR(start.y + aim.totalTime * aim.initVelY - 25 * aim.totalTime * aim.totalTime, last.y, 1e-4f);
    // Every dot stands on its point.
    for (int k = 0; k < c.points - 2; ++k) {
        // Dots are the preview's children in point order, so child k belongs to point k. The loop
        // ends at points - 2 because the last two points have no dot.
        EXPECT_EQ(Preview().transform()->GetChild(k)->position(),
                  (*aim.positions)[static_cast<std::size_t>(k)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, AimTableTest,
    ::testing::Values(
        AimCase{"no drag", {0, 0}, {0, 0, 1}, 53}, AimCase{"pulled fully down", {0, -100}, {0, 0, 1}, 5},
        AimCase{"pulled beyond the rim, up", {0, 250}, {0, 0, 1}, 100},
        AimCase{"a slight pull left", {-0.1f, 0}, {0, 0, 1}, 53},
        AimCase{"a slight push right", {0.1f, 0}, {0.0114278f, 0, 0.9999347f}, 53},
        AimCase{"beyond the rim, right", {300, 0}, {0.7525767f, 0, 0.6585046f}, 80},
        // a = 0.83, b = 0.77: the aim (33.264, 0, 41.925), about 53.52 long, the longest there is.
        AimCase{"the longest aim", {76.01f, 64.01f}, {0.6215454f, 0, 0.7833781f}, 108}));

TEST_F(InputCommandSystemTest, AHitInTheFirstStepLeavesOnlyTheEndMarker) {
    // The wall has to be active before the touch, because the touch's own frame already traces the
    // arc.
    Object("/Wall")->SetActive(true);
    BeginDrag();
    const ThrowInputComp& aim = Aim();
    ASSERT_NE(aim.positions, nullptr);
    // The two points are the start and the hit. With the start at z = 0.5 the distance comes to
    // about 0.35, less than one 0.5 step.
    ASSERT_EQ(aim.positions->size(), 2U);
    EXPECT_EQ(DotsShown(), 0);
    EXPECT_TRUE(EndMarkerShown());
    // The sphere (radius 0.1) meets the wall's face at z = 0.85 and stops there.
    const Vector3 hit = aim.positions->back();
    EXPECT_NEAR(hit.z, 0.85f, 0.02f);
    EXPECT_EQ(EndMarkerPosition(), hit);
    // With a hit, endPos stays zero and the hit point is found in the list alone. In the
    // unobstructed drags above, endPos equals the last sample.
    EXPECT_EQ(aim.endPos, Vector3::zero);
    EXPECT_NEAR(aim.totalDistance, hit.z - ThrowStart().z, 1e-5f);
}

TEST_F(InputCommandSystemTest, TheReleaseThrowsTheLastHeldFramesArc) {
    BeginDrag();
    DragTo({30, 40});
    // Copied by value because the release ends the input entity, and a reference into its
    // component would not outlive it. The copied positions pointer still refers to the system's
    // shared list, so the checks below compare the plain values only.
    const ThrowInputComp held = Aim();
    const Zelto::Ecs::Entity newspaper = Player().newspaperEntity;
    const Zelto::Ecs::Entity input = Aiming().inputEntity;
    // Taken before the release, to show that leaving the hand's transform keeps the newspaper at
    // the same world position until a fixed step moves it.
    const Vector3 handPosition = EntityExtensions::GetTransform(newspaper)->position();

    // The lift moves the finger elsewhere; the throw keeps the held aim.
    Release({-60, -20});
    EXPECT_FALSE(input.IsAlive());
    EXPECT_FALSE(Player().newspaperEntity.IsAlive());
    ASSERT_TRUE(newspaper.IsAlive());
    ASSERT_TRUE(newspaper.HasComponent<FreeThrowComp>());
    const FreeThrowComp& flight = newspaper.GetComponent<FreeThrowComp>();
    EXPECT_EQ(flight.xzDir, held.xzDir);
    EXPECT_EQ(flight.totalDistance, held.totalDistance);
    EXPECT_EQ(flight.initVelY, held.initVelY);
    EXPECT_EQ(flight.timer.Duration(), held.totalTime);
    EXPECT_EQ(flight.destPos, held.endPos);
    EXPECT_EQ(flight.startPos, ThrowStart());
    EXPECT_EQ(flight.startY, ThrowStart().y);
    EXPECT_TRUE(newspaper.GetComponent<NewspaperComp>().trail->activeSelf());
    const Engine::Ref<Engine::Transform> thrown = EntityExtensions::GetTransform(newspaper);
    EXPECT_FALSE(thrown->parent());
    EXPECT_EQ(thrown->position(), handPosition);
    EXPECT_EQ(DotsShown(), 0);
    EXPECT_FALSE(EndMarkerShown());
    EXPECT_TRUE(LayerOnePlays("Throw"));

    // The first fixed step after the release moves it from the hand onto the arc, which starts at the
    // throw's start: one step of 0.02 s at 30 units per second along the aim.
    driver_.RunFrame();
    const Vector3 flown = thrown->position() - flight.startPos;
    // The dot product measures progress along the aim, 30 * 0.02 = 0.6, and the y of the cross
    // product measures sideways drift. Neither depends on the height, because xzDir is horizontal.
    EXPECT_NEAR(Vector3::Dot(flown, held.xzDir), 0.6f, 1e-4f);
    EXPECT_NEAR(Vector3::Cross(flown, held.xzDir).y, 0.0f, 1e-4f);

    // The next touch takes a new newspaper into the hand.
    BeginDrag();
    EXPECT_TRUE(Player().newspaperEntity.IsAlive());
    EXPECT_NE(Player().newspaperEntity, newspaper);
}

TEST_F(InputCommandSystemTest, TheLevelsEndMidAimHidesThePreviewAndKeepsTheNewspaperInTheHand) {
    BeginDrag();
    const Zelto::Ecs::Entity newspaper = Player().newspaperEntity;
    // Set between two frames of one drag, so the next held frame has to hide the preview by
    // itself, without a lift.
    Aiming().levelState->levelCompleted = true;
    DragTo({0, 30});
    EXPECT_FALSE(Aiming().active);
    EXPECT_EQ(DotsShown(), 0);
    EXPECT_FALSE(EndMarkerShown());
    Release({0, 30});
    // The lift after the level's end is not taken as a throw: the input entity outlives it and the
    // newspaper keeps its parent.
    EXPECT_TRUE(Aiming().inputEntity.IsAlive());
    EXPECT_EQ(Player().newspaperEntity, newspaper);
    EXPECT_EQ(EntityExtensions::GetTransform(newspaper)->parent(), Player().newspaperTransform);
    EXPECT_FALSE(newspaper.HasComponent<FreeThrowComp>());
}

TEST_F(InputCommandSystemTest, ALiftWithoutATouchInProgressThrowsNothing) {
    // On the pause button: the dynamic joystick does not start, but reports the lift.
    Engine::InputFeed::PointerDown({500, 920});
    driver_.RunFrame();
    Engine::InputFeed::PointerUp({500, 920});
    driver_.RunFrame();
    EXPECT_FALSE(Aiming().inputEntity.IsAlive());
    EXPECT_FALSE(Player().newspaperEntity.IsAlive());
    EXPECT_FALSE(LayerOnePlays("Throw"));
}

/// The riding level with a character per vehicle order, so that a hit can replace the character.
class ThrowAcrossASwapTest : public Testing::ProgressTest {};

// The hand is empty when the lift arrives, because the swap took the old newspaper away and no
// held frame has refilled it. The release therefore has to supply a newspaper for the new
// character before it can throw, and exactly one flight must result.
TEST_F(ThrowAcrossASwapTest, AReleaseInTheFrameAfterASwapThrowsANewspaperFromTheNewCharactersHand) {
    BeginDrag();
    DragTo({0, 40});
    const Zelto::Ecs::Entity oldCharacter = Character();
    const Zelto::Ecs::Entity heldByTheOld = CurrentPlayer().newspaperEntity;
    ASSERT_TRUE(heldByTheOld.IsAlive());

    StandAt(1.0f);
    ChangeBy(0.5f);
    driver_.RunFrame();
    ASSERT_NE(Character(), oldCharacter) << "replaced in this frame";
    ASSERT_FALSE(CurrentPlayer().newspaperEntity.IsAlive()) << "the new hand is empty";
    EXPECT_FALSE(heldByTheOld.IsAlive()) << "the old newspaper went with the old character";

    Release({0, 40});
    const auto& flights = LevelSystem<FreeThrowSystem>().freeThrowFilter;
    ASSERT_EQ(flights->NumberOfEntities(), 1);
    // The filter is asserted to hold one entity first, which is what makes row 0 valid and
    // unambiguous.
    const Zelto::Ecs::Entity thrown = flights->GetEntity(0);
    EXPECT_NE(thrown, heldByTheOld);
    ASSERT_TRUE(EntityExtensions::GetSceneObject(thrown));
    EXPECT_FALSE(EntityExtensions::GetTransform(thrown)->parent()) << "out of the hand";
    EXPECT_LT(Vector3::Distance(thrown.GetComponent<FreeThrowComp>().startPos,
                                CurrentPlayer().newspaperStartTransform->position()),
              0.5f)
        << "from the new character's throw start";
    EXPECT_FALSE(CurrentPlayer().newspaperEntity.IsAlive());
}

}  // namespace
}  // namespace ZeltoGame::Systems
