/*
 * Turns a screen size into a scale factor and has the canvas on the same object lay itself out
 * when the scaler starts or stops. The canvas pulls the factor during its layout; nothing is
 * pushed to it, so a changed setting shows only at the next layout.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <cmath>

namespace Engine {
namespace {

void RelayoutCanvasOf(const CanvasScaler& scaler) {
    if (const Ref<SceneObject> object = scaler.sceneObject()) {
        if (const Ref<Canvas> canvas = object->GetBehaviour<Canvas>()) {
            canvas->UpdateLayout();
        }
    }
}

}  // namespace

CanvasScaler::~CanvasScaler() = default;

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    // The negated comparisons also catch NaN, which a plain `<= 0` would let through to the
    // divisions below.
    if (scaleMode == ScalerMode::ConstantPixelSize || !(referenceResolution.x > 0.0f) ||
        !(referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    if (scaleMode == ScalerMode::ScaleWithShorterSide) {
        return Mathf::Min(screenSize.x, screenSize.y) /
               Mathf::Min(referenceResolution.x, referenceResolution.y);
    }
    // In double, so that mirrored ratios (a portrait screen against a landscape reference) cancel to
    // exactly 1 at match 0.5 instead of missing it by a rounding step.
    const double logWidth = std::log2(static_cast<double>(screenSize.x) / referenceResolution.x);
    const double logHeight = std::log2(static_cast<double>(screenSize.y) / referenceResolution.y);
    const double weight = Mathf::Clamp01(match);
    // Reference 800x600, screen 1600x600, match 0.5: the logs are 1 and 0, the blend 0.5, the
    // factor about 1.414.
    return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * weight));
}

void CanvasScaler::OnEnable() {
    RelayoutCanvasOf(*this);
}

void CanvasScaler::OnDisable() {
    // The canvas uses the factor of a running scaler only, so stopping calls for a new layout too.
    RelayoutCanvasOf(*this);
}

}  // namespace Engine
