/*
 * Holds the authored widgets and looks of a toggle, which AddComponent copies into ToggleComp.
 */
#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Adds ToggleComp with these widgets and looks, enabled whatever the authored look; with
/// ButtonSerialized and SoundToggleSerialized or VibrationToggleSerialized, a settings toggle.
class ToggleSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    // Its width sets both ends of the slide; needed whenever the toggle is clicked.
    Engine::Ref<Engine::RectTransform> knob;
    // Its width fixes how far left the off position lies.
    Engine::Ref<Engine::RectTransform> knobContainer;
    Engine::Ref<Engine::Image> barImage;
    // Applied when a slide ends, not when the toggle is bound, so the authored widgets should
    // already look enabled.
    Engine::Color barActiveColor;
    Engine::Color barInactiveColor;
    Engine::Ref<Engine::Image> knobImage;
    Engine::Sprite knobActiveSprite;
    Engine::Sprite knobInactiveSprite;
    // A new field must be added to this list as well as to ToggleComp and AddComponent.
    ZELTO_REFLECT(ToggleSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (knob, knobContainer, barImage, barActiveColor, barInactiveColor, knobImage,
                   knobActiveSprite, knobInactiveSprite))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
