/*
 * Base of the drawn widgets: constructing one calls RunningWidgets::Listen, and the lookups go
 * through the object's transform.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/running_widgets.h"

namespace Engine {

Graphic::Graphic() {
    detail::RunningWidgets::Listen();
}

Graphic::~Graphic() = default;

Ref<RectTransform> Graphic::rectTransform() const {
    return DynamicRefCast<RectTransform>(transform());
}

Ref<Canvas> Graphic::canvas() const {
    // The walk starts at the widget's own transform and goes past a disabled canvas to look
    // further up.
    for (Ref<Transform> at = transform(); at; at = at->parent()) {
        Ref<Canvas> found = at->sceneObject()->GetBehaviour<Canvas>();
        if (found && found->isActiveAndEnabled()) {
            return found;
        }
    }
    return {};
}

}  // namespace Engine
