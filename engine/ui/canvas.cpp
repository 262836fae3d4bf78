/*
 * Fits root canvases to the screen and finds the root of a nested canvas. Both rest on one walk up
 * the transform parents that counts only running canvases, so a canvas's role can change when one
 * above it starts or stops. A layout pass first checks that the canvas runs and is a root, then
 * takes the factor from the scaler on its object and drives the rectangle transform with it. The
 * root is not cached here, so each query walks again.
 */
#include "engine/ui/canvas.h"

#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/detail/running_widgets.h"

namespace Engine {
namespace {

/// The running canvas on `object`, or null.
Canvas* RunningCanvasOn(const SceneObject& object) {
    const Ref<Canvas> canvas = object.GetBehaviour<Canvas>();
    return canvas && canvas->isActiveAndEnabled() ? canvas.Get() : nullptr;
}

/// The topmost running canvas strictly above `canvas`'s object; null when none.
Canvas* TopmostCanvasAbove(const Canvas& canvas) {
    Canvas* topmost = nullptr;
    const Ref<Transform> own = canvas.transform();
    // Goes on past the first hit, so the last one found wins: from C inside B inside A, the walk
    // meets B, then A, and returns A.
    for (Ref<Transform> at = own ? own->parent() : Ref<Transform>(); at; at = at->parent()) {
        if (Canvas* found = RunningCanvasOn(*at->sceneObject())) {
            topmost = found;
        }
    }
    return topmost;
}

void PlaceRootRect(RectTransform& rect, float scale) {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Written only when they differ, so a canvas that stays put keeps its pose version.
    if (rect.anchorMin() != Vector2::zero) {
        rect.SetAnchorMin(Vector2::zero);
    }
    if (rect.anchorMax() != Vector2::zero) {
        rect.SetAnchorMax(Vector2::zero);
    }
    const Vector2 middle(0.5f, 0.5f);
    if (rect.pivot() != middle) {
        rect.SetPivot(middle);
    }
    // At 1920x1080 with scale 1.5 this gives 1280x720 units, which the local scale below turns
    // back into the full screen.
    const Vector2 size = screen / scale;
    if (rect.sizeDelta() != size) {
        rect.SetSizeDelta(size);
    }
    Vector3 localScale(scale, scale, scale);
    // Divides out the parent's scale so that the two multiply to `scale`: 1.5 under a parent
    // scaled by 2 gives 0.75. With a zero on any of the parent's axes the division is skipped and
    // the plain scale stays.
    if (const Ref<Transform> parent = rect.parent()) {
        const Vector3 parentScale = parent->lossyScale();
        if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f) {
            localScale = {scale / parentScale.x, scale / parentScale.y, scale / parentScale.z};
        }
    }
    if (rect.localScale() != localScale) {
        rect.SetLocalScale(localScale);
    }
    if (rect.rotation() != Quaternion::identity) {
        rect.SetRotation(Quaternion::identity);
    }
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (rect.position() != centre) {
        rect.SetPosition(centre);
    }
}

}  // namespace

Canvas::Canvas() {
    detail::RunningWidgets::Listen();
}

Canvas::~Canvas() = default;

Ref<RectTransform> Canvas::rectTransform() const {
    return DynamicRefCast<RectTransform>(transform());
}

float Canvas::scaleFactor() const {
    // Never empty: a canvas with none above it is its own root.
    const Ref<Canvas> root = rootCanvas();
    const Ref<SceneObject> object = root->sceneObject();
    if (!object) {
        return 1.0f;
    }
    const Ref<CanvasScaler> scaler = object->GetBehaviour<CanvasScaler>();
    return scaler && scaler->isActiveAndEnabled() ? scaler->scaleFactor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
    return TopmostCanvasAbove(*this) == nullptr;
}

Ref<Canvas> Canvas::rootCanvas() const {
    Canvas* above = TopmostCanvasAbove(*this);
    // A share of this engine-made object; rootCanvas reads as a query, so it is const.
    return Ref<Canvas>(above != nullptr ? above : const_cast<Canvas*>(this));
}

void Canvas::UpdateLayout() {
    if (!isActiveAndEnabled() || !isRootCanvas()) {
        return;
    }
    // Empty for an object with a plain transform, which is then left as it is.
    if (const Ref<RectTransform> rect = rectTransform()) {
        PlaceRootRect(*rect, scaleFactor());
    }
}

void Canvas::ForceUpdateCanvases() {
    for (const Ref<Canvas>& canvas : detail::RunningWidgets::Canvases()) {
        canvas->UpdateLayout();
    }
}

void Canvas::OnEnable() {
    UpdateLayout();
}

}  // namespace Engine
