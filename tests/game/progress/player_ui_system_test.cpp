/*
 * Checks how progress changes are played on screen. ChangeBy alters the player's progress at once
 * and leaves pending changes and floating texts as entities; the frames run afterwards let the
 * system swap the character, run the bar through the changes in order, and raise and fade the
 * texts. The tests therefore tell apart what holds right after a change, after the first frame and
 * once the queue has been played. Entities and objects taken before a frame serve to prove that
 * they were replaced, kept or destroyed.
 */
#include "game/progress/player_ui_system.h"

#include "engine/anim/animator.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/progress/feedback_text_comp.h"
#include "game/progress/text_move_comp.h"
#include "game/shared/level_state.h"
#include "game/shared/template_references.h"
#include "integration/components/animator_comp.h"
#include "integration/entity_extensions.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/progress_test.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ZeltoGame::Systems {
namespace {

using Components::UI::FeedbackTextComp;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::ZeltoEcsIntegration::EntityExtensions;

class PlayerUISystemTest : public Testing::ProgressTest {
  protected:
    /// The root object of that name in the loaded scenes, or a missing Ref.
    [[nodiscard]] static Engine::Ref<Engine::SceneObject> FindRoot(std::string_view name) {
        for (const Engine::Ref<Engine::Scene>& scene : Engine::SceneGraph::LoadedScenes()) {
            for (const Engine::Ref<Engine::SceneObject>& root : scene->GetRootObjects()) {
                if (root->name() == name) {
                    return root;
                }
            }
        }
        return {};
    }
    // Reads the animator of the current character on layer 1, so after a swap it reports on the
    // new character and not the old one.
    [[nodiscard]] static bool ArmsPlay(std::string_view state) {
        return Character()
            .GetComponent<Zelto::ZeltoEcsIntegration::Components::AnimatorComp>()
            .animator->currentStateInfo(1)
            .IsName(state);
    }
    /// Shows the bar as it stands for `progress`, as the level would have it by then.
    static void ShowOnSlider(float progress) {
        Slider().ChangeColor(PlayerUISystem::VehicleOrder(progress));
        // Repeat keeps the fraction: 1.5 shows as 0.5, and a whole 1.0 shows as an empty bar, not
        // a full one.
        Slider().UpdateSlider(Engine::Mathf::Repeat(progress, 1.0f));
    }
};

TEST_F(PlayerUISystemTest, TheVehicleOrderSkipsAQuarterBeforeEachWholeStep) {
    // The rows agree with rounding progress - 0.25 down and not going below 0: 1.2 gives 0, 1.25
    // gives 1, and 3.0 gives 2 because 2.75 rounds down to 2.
    const struct {
        float progress;
        int order;
    } cases[] = {{0.0f, 0}, {0.5f, 0}, {1.0f, 0}, {1.2f, 0}, {1.25f, 1},
                 {1.5f, 1}, {2.0f, 1}, {2.5f, 2}, {3.0f, 2}, {-0.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(PlayerUISystem::VehicleOrder(c.progress), c.order);
    }
}

TEST_F(PlayerUISystemTest, AChangePlaysOnTheSliderAndSwapsTheVehicleAtItsThresholds) {
    struct Case {
        float before;
        float point;
        float after;
        /// The order of the character at the end; a swap when it differs from the order of `before`.
        int order;
        /// The bar's colours while the change plays, and the bar at the end.
        int coloursWhilePlaying;
        float sliderAtEnd;
        int coloursAtEnd;
    };
    // The fourth row goes from 1.5 to 1.0: the order falls from 1 to 0, so the character is
    // swapped, while the bar empties in the colours of order 1. Once done, it shows the same
    // progress as a full bar in the colours of order 0. Going up from 1.0 to 1.5, the colours
    // change at the start instead.
    const Case cases[] = {
        {0.0f, 0.5f, 0.5f, 0, 0, 0.5f, 0},  {0.5f, 0.5f, 1.0f, 0, 0, 1.0f, 0},
        {1.0f, 0.5f, 1.5f, 1, 1, 0.5f, 1},  {1.5f, -0.5f, 1.0f, 0, 1, 1.0f, 0},
        {1.0f, -0.5f, 0.5f, 0, 0, 0.5f, 0}, {0.5f, -0.5f, 0.0f, 0, 0, 0.0f, 0},
        {2.0f, 0.5f, 2.5f, 2, 2, 0.5f, 2},  {2.5f, -0.5f, 2.0f, 1, 2, 1.0f, 1},
        {1.5f, 0.5f, 2.0f, 1, 1, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " by " << c.point);
        // Loaded anew for each row, so that no burst, text or pending change of the row before is
        // counted.
        Load("scenes/level");
        StandAt(c.before);
        ShowOnSlider(c.before);
        const Zelto::Ecs::Entity character = Character();
        // A swap is expected when the order changes, not whenever a whole number is reached: 0.5
        // to 1.0 stays on order 0.
        const bool swap = c.order != PlayerUISystem::VehicleOrder(c.before);

        ChangeBy(c.point);
        EXPECT_FLOAT_EQ(CurrentPlayer().progress, c.after) << "the progress changes at once";
        // One frame is enough for the swap, although the bar has only begun to move.
        driver_.RunFrame();
        EXPECT_EQ(ColourOrder(), c.coloursWhilePlaying);
        EXPECT_EQ(Character() != character, swap);
        EXPECT_EQ(CurrentPlayer().currentOrder, c.order);
        const Engine::Ref<Engine::SceneObject> burst = FindRoot("VehicleBurst");
        // Ties the burst to the swap in both directions: a missing burst fails, and so does one
        // without a swap.
        ASSERT_EQ(static_cast<bool>(burst), swap);
        if (swap) {
            EXPECT_EQ(CharacterSpeed(), TemplateSpeeds.at(static_cast<std::size_t>(c.order)))
                << "the new character rides at its template's speed";
            // Measured from the new character, so the burst must appear 2 above the place it took
            // over.
            EXPECT_PRED_FORMAT3(VectorNear,
                                EntityExtensions::GetTransform(Character())->position() + Vector3::up * 2,
                                burst->transform()->position(), 1e-4f);
            EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * 3, burst->transform()->localScale(), 0.0f);
        }

        PlayChanges();
        EXPECT_FLOAT_EQ(SliderValue(), c.sliderAtEnd);
        EXPECT_EQ(ColourOrder(), c.coloursAtEnd);
        // Checked again after the bar has finished, since playing a change must not add its points
        // a second time.
        EXPECT_FLOAT_EQ(CurrentPlayer().progress, c.after);
        EXPECT_EQ(CurrentPlayer().currentOrder, c.order);
    }
}

TEST_F(PlayerUISystemTest, TheSwapKeepsTheRideGoingFromTheSamePlace) {
    // Lets the ride get under way, so that a new character set back to the start of the road would
    // be noticed.
    driver_.RunFrames(10);
    StandAt(1.0f);
    const Vector3 position = EntityExtensions::GetTransform(Character())->position();
    const double splinePos = Character().GetComponent<Components::MovementComp>().splinePos;
    const Engine::Ref<Engine::Spline> road = Character().GetComponent<Components::MovementComp>().spline;
    ChangeBy(0.5f);
    driver_.RunFrame();

    // A copy, not a reference: the component moves on in the next frame, and the last check
    // compares against the position held here.
    const Components::MovementComp movement = Character().GetComponent<Components::MovementComp>();
    EXPECT_EQ(movement.spline, road);
    EXPECT_GT(movement.splinePos, splinePos) << "the old character rode on in this frame first";
    EXPECT_GT(EntityExtensions::GetTransform(Character())->position().z, position.z);
    EXPECT_FLOAT_EQ(CurrentPlayer().progress, 1.5f);
    driver_.RunFrame();
    EXPECT_GT(Character().GetComponent<Components::MovementComp>().splinePos, movement.splinePos)
        << "and the new one rides on from there";
}

// Both hits land before a frame runs, so the first, 0.5 to 1.0, is played when the progress is
// already 1.5. The order is taken from that progress, so the swap comes with the first change and
// the second finds nothing left to swap.
TEST_F(PlayerUISystemTest, TwoHitsInOneFrameSwapAtTheFirstAndRunTheBarTwice) {
    StandAt(0.5f);
    ShowOnSlider(0.5f);
    const Zelto::Ecs::Entity character = Character();
    ChangeBy(0.5f);
    ChangeBy(0.5f);
    EXPECT_FLOAT_EQ(CurrentPlayer().progress, 1.5f);

    driver_.RunFrame();
    const Zelto::Ecs::Entity swapped = Character();
    EXPECT_NE(swapped, character) << "the first change finds order 1 already";
    EXPECT_EQ(CurrentPlayer().currentOrder, 1);
    EXPECT_EQ(ColourOrder(), 1);
    EXPECT_GT(SliderValue(), 0.5f) << "from 0.5 toward 1";

    int frames = 0;
    // The count drops to 1 when the first change is done. The limit of 100 frames ends the loop if
    // it never is, and the check below then fails.
    while (PendingChanges() == 2 && frames < 100) {
        driver_.RunFrame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(SliderValue(), 1.0f) << "the first change ends full";
    driver_.RunFrame();
    // The bar jumps from full to empty between the two changes, as 1.0 ends one step and begins
    // the next.
    EXPECT_LT(SliderValue(), 0.1f) << "the second starts from empty";
    PlayChanges();
    EXPECT_FLOAT_EQ(SliderValue(), 0.5f);
    EXPECT_EQ(ColourOrder(), 1);
    EXPECT_EQ(Character(), swapped) << "no second swap";
}

TEST_F(PlayerUISystemTest, QuickChangesPlayInTheOrderTheyWereMade) {
    struct Case {
        const char* name;
        float before;
        float point;
        float after;
        float sliderAtEnd;
        int coloursAtEnd;
    };
    const Case cases[] = {
        {"three misses from 1.5", 1.5f, -0.5f, 0.0f, 0.0f, 0},
        {"three hits from 0", 0.0f, 0.5f, 1.5f, 0.5f, 1},
        {"four hits from 0.5", 0.5f, 0.5f, 2.5f, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("scenes/level");
        StandAt(c.before);
        ShowOnSlider(c.before);
        // Only the last row ends above 2.0, at 2.5, and it needs four steps of 0.5 from 0.5. The
        // others cover 1.5 in three.
        const int count = c.after > 2.0f ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            ChangeBy(c.point);
            if (i == 0) {
                // The rest come a frame later, while the first plays.
                driver_.RunFrame();
            }
        }
        // The progress already includes the changes still waiting; the bar catches up in
        // PlayChanges.
        EXPECT_FLOAT_EQ(CurrentPlayer().progress, c.after);
        PlayChanges();
        EXPECT_FLOAT_EQ(SliderValue(), c.sliderAtEnd);
        EXPECT_EQ(ColourOrder(), c.coloursAtEnd);
        // However the swaps fell while the changes were queued, the character must end on the
        // order of the final progress.
        EXPECT_EQ(CurrentPlayer().currentOrder, PlayerUISystem::VehicleOrder(c.after));
    }
}

TEST_F(PlayerUISystemTest, ASwapWithANewspaperInTheHandTakesTheNewspaperAlong) {
    struct Case {
        float before;
        float point;
        bool aiming;
    };
    const Case cases[] = {
        {1.0f, 0.5f, true},  {2.0f, 0.5f, true},  {1.5f, -0.5f, true},
        {2.5f, -0.5f, true}, {1.0f, 0.5f, false}, {2.5f, -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " by " << c.point << (c.aiming ? ", aiming" : ""));
        Load("scenes/level");
        StandAt(c.before);
        // Filled in for the aiming rows and read again there alone; in the others it stays an
        // empty entity.
        Zelto::Ecs::Entity newspaper;
        Engine::Ref<Engine::SceneObject> newspaperObject;
        if (c.aiming) {
            BeginDrag();
            DragTo({0, 40});
            newspaper = CurrentPlayer().newspaperEntity;
            ASSERT_TRUE(newspaper.IsAlive());
            // Taken before the swap, because the object can no longer be reached through its
            // entity once that is destroyed.
            newspaperObject = EntityExtensions::GetSceneObject(newspaper);
            ASSERT_TRUE(ArmsPlay("Grab"));
        }
        const Zelto::Ecs::Entity character = Character();

        ChangeBy(c.point);
        // While aiming, the frame has to come with the finger still down, so a further drag step
        // takes the place of a plain frame.
        if (c.aiming) {
            DragTo({0, 45});
        } else {
            driver_.RunFrame();
        }
        // Stops here if there was no swap, since what follows would then examine the old
        // character's hand.
        ASSERT_NE(Character(), character);
        EXPECT_FALSE(character.IsAlive());
        EXPECT_FALSE(CurrentPlayer().newspaperEntity.IsAlive()) << "the new hand is empty";
        EXPECT_EQ(CurrentPlayer().newspaperTransform->childCount(), 0);
        EXPECT_EQ(ArmsPlay("Grab"), c.aiming) << "the grab goes on only while aiming";
        if (c.aiming) {
            EXPECT_FALSE(newspaperObject) << "the newspaper's object went with the old character";
            EXPECT_FALSE(newspaper.IsAlive()) << "and its entity with it";
            // The swap leaves the new hand empty for one frame; the next step of the same drag
            // fills it, without a new touch.
            DragTo({0, 50});
            EXPECT_TRUE(CurrentPlayer().newspaperEntity.IsAlive()) << "the new hand takes a newspaper";
            EXPECT_TRUE(ArmsPlay("Grab"));
            // Ends the drag before the next row loads its scene.
            Release({0, 50});
        }
    }
}

TEST_F(PlayerUISystemTest, TheLevelStartsWithTheAuthoredProgressOnTheTemplateOfItsOrder) {
    struct Case {
        const char* scene;
        float progress;
        int order;
        float slider;
    };
    // A level that starts at 1.0 shows an empty bar on order 0, unlike a hit that arrives at 1.0
    // and leaves the bar full.
    const Case cases[] = {
        {"scenes/level", 0.0f, 0, 0.0f},
        {"scenes/progress_at_1_0", 1.0f, 0, 0.0f},
        {"scenes/progress_at_1_5", 1.5f, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        EXPECT_EQ(Ui().playerFilter->NumberOfEntities(), 1);
        EXPECT_FLOAT_EQ(CurrentPlayer().progress, c.progress);
        EXPECT_EQ(CurrentPlayer().currentOrder, c.order);
        EXPECT_EQ(CharacterSpeed(), TemplateSpeeds.at(static_cast<std::size_t>(c.order)));
        EXPECT_FLOAT_EQ(SliderValue(), c.slider);
        EXPECT_EQ(ColourOrder(), c.order);
        // Starting at 1.5 puts the player straight on the template of order 1; that is not a swap,
        // so nothing bursts.
        EXPECT_FALSE(FindRoot("VehicleBurst")) << "no burst at the start";
        EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0),
                            EntityExtensions::GetTransform(Character())->position(), 1e-5f);
        EXPECT_FALSE(ArmsPlay("Grab"));
    }
}

TEST_F(PlayerUISystemTest, AFloatingTextRisesAndFadesForASecondAndGoes) {
    ChangeBy(0.5f);
    ASSERT_EQ(Ui().textMoveFilter->NumberOfEntities(), 1);
    const Zelto::Ecs::Entity text = Ui().textMoveFilter->GetEntity(0);
    const Engine::Ref<Engine::SceneObject> object = EntityExtensions::GetSceneObject(text);
    const Engine::Color shown = text.GetComponent<FeedbackTextComp>().text->color;

    // A frame lasts 0.02 s, so 25 frames are half a second. The alpha goes from 1 toward 0.25 over
    // the second, giving 1 - 0.75 * 0.5 = 0.625, and the text rises 3 a second, giving 1.5.
    driver_.RunFrames(25);
    const Engine::Color halfway = text.GetComponent<FeedbackTextComp>().text->color;
    EXPECT_NEAR(halfway.a, 0.625f, 1e-4f);
    EXPECT_EQ(halfway.r, shown.r);
    EXPECT_EQ(halfway.g, shown.g);
    EXPECT_EQ(halfway.b, shown.b);
    EXPECT_PRED_FORMAT3(VectorNear, HitPoint + Vector3::up * 1.5f, object->transform()->position(), 1e-4f);

    // Now 49 frames, or 0.98 s: the height is 3 * 0.98 = 2.94 and the alpha 0.25 + 0.75 * 0.02 =
    // 0.265.
    driver_.RunFrames(24);
    ASSERT_TRUE(text.IsAlive());
    EXPECT_NEAR(text.GetComponent<FeedbackTextComp>().text->color.a, 0.25f + 0.75f * 0.02f, 1e-4f);
    EXPECT_PRED_FORMAT3(VectorNear, HitPoint + Vector3::up * 2.94f, object->transform()->position(), 1e-4f);
    int frames = 0;
    // Allows a few frames instead of exactly one, because summed float steps may reach the full
    // second a frame late.
    while (text.IsAlive() && frames < 3) {
        driver_.RunFrame();
        ++frames;
    }
    EXPECT_FALSE(text.IsAlive()) << "destroyed once its second is up";
    EXPECT_FALSE(object) << "with its object";
}

TEST_F(PlayerUISystemTest, NothingPlaysOnceTheLevelIsOver) {
    StandAt(1.0f);
    ShowOnSlider(1.0f);
    ChangeBy(-0.5f);
    // Leaves the bar and the first text part of the way through, so that a stop can be told from a
    // finished run.
    driver_.RunFrames(5);
    const Zelto::Ecs::Entity earlierText = Ui().textMoveFilter->GetEntity(0);
    const float alpha = earlierText.GetComponent<FeedbackTextComp>().text->color.a;
    const float slider = SliderValue();
    Ui().levelState->levelCompleted = true;
    const Zelto::Ecs::Entity character = Character();

    ChangeBy(0.5f);
    ChangeBy(0.5f);
    EXPECT_FLOAT_EQ(CurrentPlayer().progress, 1.5f) << "the progress still changes";
    // 60 frames are 1.2 s, longer than a text lives, so a text still being updated would be gone
    // by the end.
    driver_.RunFrames(60);
    // The change that was half played when the level ended, and the two made after it.
    EXPECT_EQ(PendingChanges(), 3) << "the changes wait, unplayed";
    EXPECT_EQ(SliderValue(), slider);
    // Progress 1.5 belongs to order 1, so a system still at work would have swapped here.
    EXPECT_EQ(Character(), character) << "no swap";
    EXPECT_EQ(earlierText.GetComponent<FeedbackTextComp>().text->color.a, alpha) << "a text stays as it was";
    ASSERT_EQ(Ui().textMoveFilter->NumberOfEntities(), 3);
    // Iterating the filter yields indices, which GetEntity turns into entities.
    for (const int i : *Ui().textMoveFilter) {
        const Zelto::Ecs::Entity text = Ui().textMoveFilter->GetEntity(i);
        if (text == earlierText) {
            continue;
        }
        const FeedbackTextComp& feedback = text.GetComponent<FeedbackTextComp>();
        EXPECT_TRUE(feedback.text->sceneObject()->activeSelf()) << "a new text is shown";
        EXPECT_EQ(feedback.text->color.a, 1.0f) << "but does not fade";
        EXPECT_PRED_FORMAT3(VectorNear, HitPoint, EntityExtensions::GetTransform(text)->position(), 0.0f);
    }
}

TEST_F(PlayerUISystemTest, TheVehicleBurstGoesAfterThreeSeconds) {
    StandAt(1.0f);
    ChangeBy(0.5f);
    driver_.RunFrame();
    const Engine::Ref<Engine::SceneObject> burst = FindRoot("VehicleBurst");
    ASSERT_TRUE(burst);
    // 148 frames are 2.96 s, just short of the three seconds; the three further frames pass them.
    driver_.RunFrames(148);
    EXPECT_TRUE(burst) << "still there just before its three seconds";
    driver_.RunFrames(3);
    EXPECT_FALSE(burst);
}

TEST_F(PlayerUISystemTest, ALevelWithoutItsFeedbackTextAndBurstChangesVehiclesShowingNeither) {
    // The file checks leave both optional in a level; the programs' checks ask for them.
    const Engine::Ref<SharedData::TemplateReferences> templates =
        Engine::FindFirstActive<SharedData::TemplateReferences>();
    ASSERT_TRUE(templates);
    // Cleared on the loaded level's own references before the change is made. From 1.0 to 1.5 is a
    // step that swaps, so both a text and a burst would otherwise appear.
    templates->progressTextEntity = nullptr;
    templates->vehicleParticleEffect = nullptr;
    StandAt(1.0f);
    ChangeBy(0.5f);
    PlayChanges();
    driver_.RunFrame();
    EXPECT_FLOAT_EQ(CurrentPlayer().progress, 1.5f);
    EXPECT_EQ(Ui().textMoveFilter->NumberOfEntities(), 0);
    EXPECT_FALSE(FindRoot("VehicleBurst"));
}

}  // namespace
}  // namespace ZeltoGame::Systems
