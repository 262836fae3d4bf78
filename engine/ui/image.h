#pragma once

#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

/// A rectangle drawn with a sprite (or plain, without one) tinted by its colour.
class Image final : public Graphic {
  public:
    Sprite sprite;

    ZELTO_REFLECT(Image, (Graphic), (sprite))
};

}  // namespace Engine
