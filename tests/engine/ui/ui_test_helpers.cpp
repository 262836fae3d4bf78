/*
 * Builds the canvases and rectangle objects that the UI tests lay out, and compares and prints
 * rectangles for their assertions. A reset hook installs the UI module and clears engine state
 * before each test, so canvases and objects left by one test do not reach the next. MakeRectObject
 * creates the object first and then writes its layout through RectOf.
 */
#include "tests/engine/ui/ui_test_helpers.h"

#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_module.h"
#include "tests/support/test_resets.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace Engine::Testing {
namespace {

// The constant exists for its initializer, which registers the hook while static objects are set
// up, before tests run.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    InstallModule<UiModule>();
    ResetForTests();
});

}  // namespace

Ref<Canvas> MakeCanvas(std::string name, int sortingOrder) {
    // The empty parent makes the canvas object a root.
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), {}, TransformKind::Rect);
    Ref<Canvas> canvas = object->AddBehaviour<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Ref<SceneObject> MakeRectObject(std::string name, const Ref<Transform>& parent, const RectLayout& layout) {
    Ref<SceneObject> object = SceneObject::Create(std::move(name), parent, TransformKind::Rect);
    const Ref<RectTransform> rect = RectOf(object);
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetSizeDelta(layout.sizeDelta);
    rect->SetAnchoredPosition(layout.anchoredPosition);
    return object;
}

Ref<RectTransform> RectOf(const Ref<SceneObject>& object) {
    return DynamicRefCast<RectTransform>(object->transform());
}

std::string Describe(const Rect& rect) {
    std::ostringstream text;
    text << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
    return text.str();
}

std::string Describe(Vector2 point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}

::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance) {
    // A difference equal to the tolerance still passes, while a NaN on either side makes its
    // comparison false and so fails.
    const bool near = std::abs(actual.x - expected.x) <= tolerance &&
                      std::abs(actual.y - expected.y) <= tolerance &&
                      std::abs(actual.width - expected.width) <= tolerance &&
                      std::abs(actual.height - expected.height) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

}  // namespace Engine::Testing
