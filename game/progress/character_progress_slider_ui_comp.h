#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

#include <vector>

namespace ZeltoGame::Components::UI {

/// The HUD's progress slider (CharacterProgressSliderUiSerialized): it shows the fraction of the
/// current vehicle step in the colours of the vehicle.
struct CharacterProgressSliderUiComp {
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> fillImage;
    /// Indexed by vehicle order; an order past the end takes the last entry. Not empty, and the fill
    /// colours have an entry for every background colour.
    std::vector<Engine::Color> sliderBackgroundColor;
    std::vector<Engine::Color> sliderFillColor;

    void UpdateSlider(float value) const;
    /// Colours the bar for the vehicle order `idx`.
    void ChangeColor(int idx) const;
};

}  // namespace ZeltoGame::Components::UI
