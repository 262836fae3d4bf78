/*
 * Answers both what is drawn and what the pointer hits from the same widget list, so the two
 * orders agree. ButtonAt builds on RaycastTopmost and climbs from the widget it finds.
 */
#include "engine/ui/ui_widgets.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/running_widgets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"

#include <algorithm>

namespace Engine {
namespace {

/// The widgets with their root canvases, back to front (rectangles not yet worked out).
std::vector<DrawnWidget> Collect() {
    return detail::RunningWidgets::BackToFront();
}

}  // namespace

std::vector<DrawnWidget> UiWidgets::InDrawingOrder() {
    std::vector<DrawnWidget> widgets = Collect();
    for (DrawnWidget& drawn : widgets) {
        drawn.screenRect = RectTransformUtility::ScreenRect(*drawn.widget->rectTransform());
    }
    return widgets;
}

Ref<Graphic> UiWidgets::RaycastTopmost(Vector2 screenPoint) {
    // The list runs back to front, so the search goes through it in reverse. It asks the transform
    // directly, as screenRect is not filled in here, and passes over widgets that are no raycast
    // target.
    const std::vector<DrawnWidget> widgets = Collect();
    // Front to back.
    const auto hit = std::find_if(widgets.rbegin(), widgets.rend(), [screenPoint](const DrawnWidget& drawn) {
        return drawn.widget->raycastTarget && RectTransformUtility::RectangleContainsScreenPoint(
                                                  *drawn.widget->rectTransform(), screenPoint);
    });
    return hit == widgets.rend() ? Ref<Graphic>() : hit->widget;
}

Ref<Button> UiWidgets::ButtonAt(Vector2 screenPoint) {
    const Ref<Graphic> hit = RaycastTopmost(screenPoint);
    // The climb starts at the hit object itself, so a press on a label inside a button finds that
    // button. It ends when a root has no parent.
    for (Ref<Transform> at = hit ? hit->transform() : Ref<Transform>(); at; at = at->parent()) {
        if (Ref<Button> button = at->sceneObject()->GetBehaviour<Button>()) {
            return button;
        }
    }
    return {};
}

}  // namespace Engine
