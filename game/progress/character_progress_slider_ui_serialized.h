#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "integration/serialized_component.h"

#include <vector>

namespace ZeltoGame::SerializedComponents::UI {

/// Makes its object the HUD's progress slider: adds a CharacterProgressSliderUiComp with these
/// settings.
class CharacterProgressSliderUiSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> fillImage;
    /// One colour per vehicle order.
    std::vector<Engine::Color> sliderBackgroundColor;
    std::vector<Engine::Color> sliderFillColor;
    ZELTO_REFLECT(CharacterProgressSliderUiSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (slider, backgroundImage, fillImage, sliderBackgroundColor, sliderFillColor))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's progress slider: the three widgets are set, there is at least
    /// one background colour and a fill colour for each (Engine::ContentError otherwise).
    static void CheckContent(CharacterProgressSliderUiSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents::UI
