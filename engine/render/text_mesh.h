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

    ZELTO_REFLECT(TextMesh, (), (text, color, characterSize))
};

}  // namespace Engine
