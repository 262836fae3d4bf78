/*
 * Keeps a slider's value inside its range and shows it by moving the fill's anchors.
 */
#include "engine/ui/slider.h"

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/detail/running_widgets.h"

namespace Engine {

Slider::Slider() {
    detail::RunningWidgets::Listen();
}

Slider::~Slider() = default;

void Slider::SetValue(float newValue) {
    value = newValue;
    UpdateVisuals();
}

float Slider::normalizedValue() const noexcept {
    // The comparison keeps an empty or reversed range out of the interpolation.
    return maxValue > minValue ? Mathf::InverseLerp(minValue, maxValue, value) : 0.0f;
}

void Slider::UpdateVisuals() {
    // Clamped before the fill is checked, so the value is corrected even without one. With minimum
    // 5 and maximum 2 the upper bound becomes 5.
    value = Mathf::Clamp(value, minValue, Mathf::Max(minValue, maxValue));
    if (!fillRect) {
        return;
    }
    const Vector2 anchorMax(normalizedValue(), 1.0f);
    // Written only when they differ, so a slider at rest leaves its fill's pose alone.
    if (fillRect->anchorMin() != Vector2::zero) {
        fillRect->SetAnchorMin(Vector2::zero);
    }
    if (fillRect->anchorMax() != anchorMax) {
        fillRect->SetAnchorMax(anchorMax);
    }
}

void Slider::OnEnable() {
    UpdateVisuals();
}

}  // namespace Engine
