/*
 * Passes a value and a vehicle's pair of colours on to the slider's widgets, changing nothing in
 * the component itself.
 */
#include "game/progress/character_progress_slider_ui_comp.h"

#include "base/assert.h"

#include <algorithm>

namespace ZeltoGame::Components::UI {

void CharacterProgressSliderUiComp::UpdateSlider(float value) const {
    slider->SetValue(value);
}

void CharacterProgressSliderUiComp::ChangeColor(int idx) const {
    ZELTO_ASSERT(!sliderBackgroundColor.empty(), "a progress slider with its colours");
    // With three background colours, order 5 becomes min(5, 2) = 2; idx itself must be 0 or more.
    const int i = std::min(idx, static_cast<int>(sliderBackgroundColor.size()) - 1);
    backgroundImage->color = sliderBackgroundColor.at(static_cast<std::size_t>(i));
    fillImage->color = sliderFillColor.at(static_cast<std::size_t>(i));
}

}  // namespace ZeltoGame::Components::UI
