#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"

namespace Engine {

/// A bar that shows a value within a range by the width of its fill, from left to right. It shows;
/// the pointer does not drag it.
class Slider final : public Behaviour {
  public:
    Slider();
    ~Slider() override;

    float minValue = 0.0f;
    /// Not below minValue.
    float maxValue = 1.0f;
    /// Within minValue..maxValue. Write it with SetValue; a value written directly is brought into the
    /// range, and the fill follows, when the slider starts running and at each frame's interface
    /// update.
    float value = 0.0f;
    /// The fill: stretched over its parent's rectangle from the left edge to the value's share of the
    /// width (its anchors are set; its size delta and position stay as authored, normally zero).
    /// Missing: nothing is stretched.
    Ref<RectTransform> fillRect;

    /// Sets the value, brought into the range, and stretches the fill at once.
    void SetValue(float newValue);
    /// Where the value lies in the range: 0 at minValue, 1 at maxValue (0 for an empty range).
    [[nodiscard]] float normalizedValue() const noexcept;
    /// Brings `value` into the range and stretches the fill to it.
    void UpdateVisuals();

    ZELTO_REFLECT(Slider, (), (minValue, maxValue, value, fillRect))

  protected:
    void OnEnable() override;
};

}  // namespace Engine
