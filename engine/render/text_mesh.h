#pragma once

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

#include <string>

namespace Engine {

/// Text shown in the world at its object's pose, centred on the object, facing along the object's -z
/// axis (towards a camera that looks along +z at it). Drawn while it runs, on its object's layer.
class TextMesh final : public Behaviour {
  public:
    std::string text;
    Color color = Color::white;
    /// The world height of one line of text, before the object's scale.
    float characterSize = 1.0f;
    /// Drawn in the bold face.
    bool bold = false;
    /// An outline around every glyph, `outlineWidth` of a line's height wide (0: none, at most
    /// MaxOutlineWidth), in `outlineColor` with its alpha multiplied by `color`'s, so it fades with
    /// the text.
    Color outlineColor = Color::black;
    float outlineWidth = 0.0f;

    static constexpr float MaxOutlineWidth = 0.25f;

    ZELTO_REFLECT(TextMesh, (), (text, color, characterSize, bold, outlineColor, outlineWidth))
};

}  // namespace Engine
