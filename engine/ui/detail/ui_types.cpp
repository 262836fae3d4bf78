/*
 * Ties the interface components to their names in scene files and to the checks that reject bad
 * content. A check reports a problem by throwing ContentError, with the field at fault, or an
 * empty field name when the object itself lacks something. The checks only read the component, so
 * bad values are refused here and not corrected.
 */
#include "engine/ui/detail/ui_types.h"

#include "engine/assets/errors.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <sstream>
#include <string>

namespace Engine::detail {
namespace {

/// Screen-interface components lay out in a rectangle: their object needs one.
template <class T>
void RequireRectTransform(T& component) {
    if (!DynamicRefCast<RectTransform>(component.transform())) {
        throw ContentError("", "needs a rectangle transform: give its object a \"rect\"");
    }
}

/// A number as a file would hold it: "0.5", "1920".
std::string Number(float value) {
    // Stream formatting drops trailing zeros, where std::to_string would give "0.500000". It keeps
    // six significant digits, so 1234567 reads as "1.23457e+06".
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Pair(Vector2 v) {
    return "[" + Number(v.x) + ", " + Number(v.y) + "]";
}

void CheckScaler(CanvasScaler& scaler) {
    // The rectangle is not checked here, since the Canvas asked for has its own check for that.
    if (!scaler.sceneObject()->GetBehaviour<Canvas>()) {
        throw ContentError("", "needs a Canvas on its object");
    }
    // Applies in every scale mode, even ConstantPixelSize, which does not use the reference.
    // Written as a negation so that NaN is refused as well.
    if (!(scaler.referenceResolution.x > 0.0f) || !(scaler.referenceResolution.y > 0.0f)) {
        throw ContentError("referenceResolution",
                           "must be positive, got " + Pair(scaler.referenceResolution));
    }
    // Stricter than ScaleFactorFor, which clamps: a match of 1.5 set from code acts as 1, but in a
    // file it is an error.
    if (!(scaler.match >= 0.0f && scaler.match <= 1.0f)) {
        throw ContentError("match", "must lie within 0 and 1, got " + Number(scaler.match));
    }
}

void CheckText(Text& text) {
    RequireRectTransform(text);
    if (text.fontSize <= 0) {
        throw ContentError("fontSize", "must be positive, got " + std::to_string(text.fontSize));
    }
}

void CheckSlider(Slider& slider) {
    RequireRectTransform(slider);
    // Equal limits pass; only a reversed range is refused.
    if (slider.maxValue < slider.minValue) {
        throw ContentError("maxValue", "is below minValue (" + Number(slider.maxValue) + " < " +
                                           Number(slider.minValue) + ")");
    }
}

}  // namespace

void RegisterUiTypes() {
    TypeRegistry::Register<Canvas>("Canvas", &RequireRectTransform<Canvas>);
    TypeRegistry::Register<CanvasScaler>("CanvasScaler", &CheckScaler);
    TypeRegistry::Register<Image>("Image", &RequireRectTransform<Image>);
    TypeRegistry::Register<Text>("Text", &CheckText);
    TypeRegistry::Register<Button>("Button", &RequireRectTransform<Button>);
    TypeRegistry::Register<Slider>("Slider", &CheckSlider);
    // Registered without a check, as it needs no rectangle transform.
    TypeRegistry::Register<EventSystem>("EventSystem");
}

}  // namespace Engine::detail
