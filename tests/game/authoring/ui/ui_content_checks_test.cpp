#include "game/authoring/ui/character_progress_slider_ui_serialized.h"
#include "game/authoring/ui/feedback_text_serialized.h"
#include "integration/testing/scene_load_error.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <string>

namespace ZeltoGame::SerializedComponents::UI {
namespace {

class UiContentChecksTest : public Testing::GameTest {};

TEST_F(UiContentChecksTest, AFeedbackTextOrAProgressSliderThatCannotShowFailsToLoad) {
    const struct {
        const char* scene;
        const char* message;
    } files[] = {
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
    for (const auto& file : files) {
        SCOPED_TRACE(file.scene);
        const std::string scene = std::string("scenes/broken/") + file.scene;
        try {
            driver.LoadScene(scene);
            ADD_FAILURE() << "the scene loaded";
        } catch (const Zelto::ZeltoEcsIntegration::Testing::SceneLoadError& error) {
            EXPECT_TRUE(std::string(error.what()).ends_with(": assets/" + scene + ".json: " + file.message))
                << error.what();
        }
    }
}

}  // namespace
}  // namespace ZeltoGame::SerializedComponents::UI
