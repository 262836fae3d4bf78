/*
 * Loads broken UI scenes and checks that each load stops with an error naming the object,
 * component and field at fault.
 */
#include "game/progress/character_progress_slider_ui_serialized.h"
#include "game/progress/feedback_text_serialized.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::SerializedComponents::UI {
namespace {

class UiContentChecksTest : public Testing::GameTest {};

TEST_F(UiContentChecksTest, AFeedbackTextOrAProgressSliderThatCannotShowFailsToLoad) {
    // Each message must match the error's ending to the last character. Adjacent literals join
    // without a separator, so the spaces at the breaks are part of the text.
    const BrokenScene files[] = {
        {"feedback_text_without_misses",
         "/Text: FeedbackTextSerialized.missedMessage: a miss needs a message to show"},
        {"progress_slider_without_fill",
         "/HUD/Progress: CharacterProgressSliderUiSerialized.fillImage: the fill image "
         "is not set"},
        {"progress_slider_short_of_fill_colours",
         "/HUD/Progress: CharacterProgressSliderUiSerialized.sliderFillColor: every background colour needs "
         "a fill "
         "colour"},
    };
    ExpectEachFailsToLoad(files);
}

}  // namespace
}  // namespace ZeltoGame::SerializedComponents::UI
