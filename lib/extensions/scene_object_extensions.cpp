/*
 * Holds the scene object helpers that are not templates: a checked downcast of the transform and
 * two subtree operations, one relying on the engine's child search, the other on its own
 * recursion.
 */
#include "lib/extensions/scene_object_extensions.h"

#include "base/assert.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"

namespace ZeltoLib {

using Engine::Ref;

Ref<Engine::RectTransform> SceneObjectExtensions::ZelRectTransform(
    const Ref<Engine::SceneObject>& sceneObject) {
    Ref<Engine::RectTransform> rect = Engine::DynamicRefCast<Engine::RectTransform>(sceneObject->transform());
    ZELTO_ASSERT(rect, "the object has no rectangle transform");
    return rect;
}

void SceneObjectExtensions::ZelDisableChildButtons(const Ref<Engine::SceneObject>& sceneObject) {
    for (const Ref<Engine::Button>& button : sceneObject->GetBehavioursInChildren<Engine::Button>()) {
        button->SetEnabled(false);
    }
}

void SceneObjectExtensions::ZelSetLayerApplyToChildren(const Ref<Engine::SceneObject>& sceneObject,
                                                       int layer) {
    // Set before the descent, so a parent has the layer before its children do. An object without
    // children skips the loop, which ends the recursion.
    sceneObject->SetLayer(layer);
    const Ref<Engine::Transform> transform = sceneObject->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        ZelSetLayerApplyToChildren(transform->GetChild(i)->sceneObject(), layer);
    }
}

}  // namespace ZeltoLib
