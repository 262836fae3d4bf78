/*
 * Carries the authored widgets and colours over to the entity's component, and holds the checks
 * that the component's later use depends on. AddComponent tests nothing itself, so bad content has
 * to be caught by CheckContent.
 */
#include "game/progress/character_progress_slider_ui_serialized.h"

#include "engine/assets/errors.h"
#include "game/progress/character_progress_slider_ui_comp.h"

namespace ZeltoGame::SerializedComponents::UI {

void CharacterProgressSliderUiSerialized::AddComponent(Zelto::Ecs::Entity entity,
                                                       Zelto::Ecs::World& /*world*/) {
    auto& progress = entity.AddComponent<Components::UI::CharacterProgressSliderUiComp>();
    progress.slider = slider;
    progress.backgroundImage = backgroundImage;
    progress.fillImage = fillImage;
    progress.sliderBackgroundColor = sliderBackgroundColor;
    progress.sliderFillColor = sliderFillColor;
}

void CharacterProgressSliderUiSerialized::CheckContent(CharacterProgressSliderUiSerialized& authoring) {
    if (!authoring.slider) {
        throw Engine::ContentError("slider", "the slider is not set");
    }
    if (!authoring.backgroundImage) {
        throw Engine::ContentError("backgroundImage", "the background image is not set");
    }
    if (!authoring.fillImage) {
        throw Engine::ContentError("fillImage", "the fill image is not set");
    }
    // ChangeColor takes size - 1 as its highest index, which an empty list would turn into -1.
    if (authoring.sliderBackgroundColor.empty()) {
        throw Engine::ContentError("sliderBackgroundColor", "the bar needs a colour for the first vehicle");
    }
    // ChangeColor limits its index by the background list alone and then uses it in both. Three
    // background colours with two fill colours are therefore refused, while spare fill colours
    // pass and are not used.
    if (authoring.sliderFillColor.size() < authoring.sliderBackgroundColor.size()) {
        throw Engine::ContentError("sliderFillColor", "every background colour needs a fill colour");
    }
}

}  // namespace ZeltoGame::SerializedComponents::UI
