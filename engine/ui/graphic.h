#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/canvas.h"

namespace Engine {

/// A widget that is drawn (Image, Text): a rectangle transform in a canvas, with a colour. The
/// pointer is taken by the topmost raycast target under it (see UiWidgets), which hides everything
/// below from the pointer; clicks then go to the nearest Button from the widget's object upwards.
/// A widget on a plain transform, or with no enabled canvas above it, is neither drawn nor hit.
class Graphic : public Behaviour {
  public:
    ~Graphic() override;

    /// Multiplies the sprite or text; white by default. A transparent widget still takes the pointer.
    Color color = Color::white;
    /// Whether it takes the pointer; true by default.
    bool raycastTarget = true;

    /// The object's rectangle transform; missing on a plain transform.
    [[nodiscard]] Ref<RectTransform> rectTransform() const;
    /// The nearest enabled canvas at or above its object; missing when there is none.
    [[nodiscard]] Ref<Canvas> canvas() const;

    ZELTO_REFLECT(Graphic, (), (color, raycastTarget))

  protected:
    Graphic();
};

}  // namespace Engine
