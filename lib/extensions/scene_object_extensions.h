#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/destroy.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "lib/extensions/transform_extensions.h"

#include <concepts>
#include <vector>

namespace ZeltoLib {

/// Helpers on scene objects. Every object passed must be alive.
class SceneObjectExtensions {
  public:
    SceneObjectExtensions() = delete;

    /// Destroys the object's first T at the end of the frame; nothing when it has none.
    template <std::derived_from<Engine::Behaviour> T>
    static void RemoveComponent(const Engine::Ref<Engine::SceneObject>& sceneObject) {
        Engine::Destroy(Engine::Ref<Engine::Behaviour>(sceneObject->GetBehaviour<T>()));
    }

    /// The object's T when it has one; otherwise a new T added to it.
    template <std::derived_from<Engine::Behaviour> T>
    static Engine::Ref<T> ZelAddComponentOnce(const Engine::Ref<Engine::SceneObject>& sceneObject) {
        if (Engine::Ref<T> existing = sceneObject->GetBehaviour<T>()) {
            return existing;
        }
        return sceneObject->AddBehaviour<T>();
    }

    /// The object's transform as a rectangle transform, which it must be.
    static Engine::Ref<Engine::RectTransform> ZelRectTransform(
        const Engine::Ref<Engine::SceneObject>& sceneObject);

    /// Disables every button on the object and its descendants, passing over objects that are not
    /// active in the hierarchy (and their subtrees). A disabled button stays visible and still takes
    /// the pointer, but its clicks do nothing.
    static void ZelDisableChildButtons(const Engine::Ref<Engine::SceneObject>& sceneObject);

    /// Gives the object and its whole subtree the layer, inactive objects included, each object before
    /// its children.
    static void ZelSetLayerApplyToChildren(const Engine::Ref<Engine::SceneObject>& sceneObject, int layer);

    /// The first T of each descendant that has one, never the object's own: breadth first (every
    /// child before any grandchild), inactive descendants included.
    template <std::derived_from<Engine::Behaviour> T>
    static std::vector<Engine::Ref<T>> ZelGetComponentsInChildOnly(
        const Engine::Ref<Engine::SceneObject>& sceneObject) {
        return TransformExtensions::ZelGetComponentsInChildOnly<T>(sceneObject->transform());
    }
};

}  // namespace ZeltoLib
