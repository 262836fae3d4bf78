/*
 * Checks what a progress change does at the moment it is made, before the UI system plays it.
 * ChangeBy must move the progress within 0 to 3, show a text at the hit point and, if the progress
 * really moved, queue one change holding the bar's start and end. The first test inspects the
 * queued component without running a frame; the second runs frames to show that a change stopped
 * at a bound has no later effect.
 */
#include "game/progress/ui_changer.h"

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/progress/change_ui_comp.h"
#include "game/progress/feedback_text_comp.h"
#include "game/shared/constants.h"
#include "integration/components/transform_comp.h"
#include "integration/entity_extensions.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/progress_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ZeltoGame::SharedData {
namespace {

using Components::UI::ChangeUiComp;
using Components::UI::FeedbackTextComp;
using Engine::Testing::VectorNear;
using Zelto::ZeltoEcsIntegration::EntityExtensions;

class UIChangerTest : public Testing::ProgressTest {
  protected:
    /// The floating texts shown so far.
    [[nodiscard]] static std::vector<Zelto::Ecs::Entity> Texts() {
        std::vector<Zelto::Ecs::Entity> texts;
        for (const int i : *Ui().textMoveFilter) {
            texts.push_back(Ui().textMoveFilter->GetEntity(i));
        }
        return texts;
    }
    /// The text shows a message of its hit or missed list, in the list's colour, on an active label.
    static void ExpectShown(const FeedbackTextComp& text, bool isHit) {
        const std::vector<std::string>& messages = isHit ? text.hitMessages : text.missedMessage;
        EXPECT_NE(std::find(messages.begin(), messages.end(), text.text->text), messages.end())
            << "\"" << text.text->text << "\"";
        EXPECT_EQ(text.text->color, isHit ? text.plusColor : text.minusColor);
        EXPECT_TRUE(text.text->sceneObject()->activeInHierarchy());
    }
};

TEST_F(UIChangerTest, ChangesTheProgressAtOnceAndQueuesTheSlidersRun) {
    struct Case {
        float before;
        float point;
        float after;
        bool queued;
        float startValue;
        float destValue;
    };
    // A whole progress is shown to suit the direction. Leaving 1.0 upward, the bar starts at 0;
    // leaving it downward, it starts at 1; arriving at 1.0 from above, it ends at 0. From 2.8 a
    // hit of 0.5 stops at 3.0, so the bar runs from 0.8 to 1.0. The last values of unqueued rows
    // are not read.
    const Case cases[] = {
        {0.0f, 0.5f, 0.5f, true, 0.0f, 0.5f},  {0.5f, 0.5f, 1.0f, true, 0.5f, 1.0f},
        {1.0f, 0.5f, 1.5f, true, 0.0f, 0.5f},  {1.5f, -0.5f, 1.0f, true, 0.5f, 0.0f},
        {1.0f, -0.5f, 0.5f, true, 1.0f, 0.5f}, {0.5f, -0.5f, 0.0f, true, 0.5f, 0.0f},
        {2.5f, 0.5f, 3.0f, true, 0.5f, 1.0f},  {2.8f, 0.5f, 3.0f, true, 0.8f, 1.0f},
        {3.0f, -0.5f, 2.5f, true, 1.0f, 0.5f}, {0.0f, -0.5f, 0.0f, false, 0.0f, 0.0f},
        {3.0f, 0.5f, 3.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " by " << c.point);
        StandAt(c.before);
        // The scene is not reloaded between rows, so texts pile up and are counted relative to
        // this number.
        const std::size_t textsBefore = Texts().size();
        ChangeBy(c.point);

        EXPECT_FLOAT_EQ(CurrentPlayer().progress, c.after);
        ASSERT_EQ(Texts().size(), textsBefore + 1) << "every call shows a text";
        const Zelto::Ecs::Entity text = Texts().back();
        EXPECT_PRED_FORMAT3(VectorNear, HitPoint, EntityExtensions::GetTransform(text)->position(), 1e-5f);
        ExpectShown(text.GetComponent<FeedbackTextComp>(), c.point > 0.0f);

        ASSERT_EQ(PendingChanges(), c.queued ? 1 : 0);
        if (c.queued) {
            const Zelto::Ecs::Entity entity = Ui().changeUiFilter->GetEntity(0);
            EXPECT_FALSE(entity.HasComponent<Zelto::ZeltoEcsIntegration::Components::TransformComp>())
                << "a change is bound to no object";
            const ChangeUiComp& change = entity.GetComponent<ChangeUiComp>();
            EXPECT_FLOAT_EQ(change.startValue, c.startValue);
            EXPECT_FLOAT_EQ(change.destValue, c.destValue);
            // The change keeps the points as given, even where the bound cut the progress short:
            // 0.5 for the step from 2.8 to 3.0.
            EXPECT_FLOAT_EQ(change.point, c.point);
            EXPECT_FLOAT_EQ(change.timer.Duration(), Constants::UiTimer);
            // No frame has run yet, so the timer has not advanced and neither flag below has been
            // raised.
            EXPECT_EQ(change.timer.TimePassed(), 0.0f);
            EXPECT_FALSE(change.checkOrder);
            EXPECT_FALSE(change.changeOrder);
            EXPECT_PRED_FORMAT3(VectorNear, HitPoint, change.hitPoint, 0.0f);
            // Removed by hand, since no frame plays it here; left in place, it would add to the
            // next row's count of pending changes.
            entity.Destroy();
        }
    }
}

TEST_F(UIChangerTest, AtItsBoundsAChangeOnlyShowsItsText) {
    struct Case {
        const char* name;
        float progress;
        float point;
    };
    const Case cases[] = {{"a hit at the maximum", 3.0f, 0.5f}, {"a miss at zero", 0.0f, -0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row allows exactly one text to be expected below.
        Load("scenes/level");
        StandAt(c.progress);
        const Zelto::Ecs::Entity character = Character();
        const float slider = SliderValue();
        ChangeBy(c.point);
        EXPECT_EQ(PendingChanges(), 0);
        ASSERT_EQ(Texts().size(), 1U);
        ExpectShown(Texts().front().GetComponent<FeedbackTextComp>(), c.point > 0.0f);
        // Gives a swap or a movement of the bar time to show, should the change have had an effect
        // after all.
        driver_.RunFrames(30);

        // Compared exactly: a change at the bound must leave the progress as it was, not merely
        // close to it.
        EXPECT_EQ(CurrentPlayer().progress, c.progress);
        EXPECT_EQ(Character(), character) << "no swap";
        EXPECT_EQ(SliderValue(), slider);
    }
}

}  // namespace
}  // namespace ZeltoGame::SharedData
