#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace ZeltoGame::UI {

/// An on/off toggle and the widgets it moves and colours (ToggleSerialized; GameUISystem drives it).
/// The knob is anchored at its container's right edge and pivoted in its middle: flush right when on,
/// flush left when off.
struct ToggleComp {
    bool enabled;
    Engine::Ref<Engine::RectTransform> knob;
    Engine::Ref<Engine::RectTransform> knobContainer;
    Engine::Ref<Engine::Image> barImage;
    Engine::Color barActiveColor;
    Engine::Color barInactiveColor;
    Engine::Ref<Engine::Image> knobImage;
    Engine::Sprite knobActiveSprite;
    Engine::Sprite knobInactiveSprite;
};

}  // namespace ZeltoGame::UI
