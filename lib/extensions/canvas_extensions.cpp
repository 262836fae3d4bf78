/*
 * Reads a canvas's size delta through its rectangle transform, asserting that the transform exists
 * before it is dereferenced.
 */
#include "lib/extensions/canvas_extensions.h"

#include "base/assert.h"
#include "engine/scene/rect_transform.h"

namespace ZeltoLib {

Engine::Vector2 CanvasExtensions::ZelSizeDelta(const Engine::Ref<Engine::Canvas>& c) {
    const Engine::Ref<Engine::RectTransform> rect = c->rectTransform();
    ZELTO_ASSERT(rect, "the canvas's object has no rectangle transform");
    return rect->sizeDelta();
}

}  // namespace ZeltoLib
