#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "lib/extensions/scene_object_extensions.h"

#include <concepts>

namespace ZeltoLib {

/// Helpers on behaviours. Every behaviour passed must be alive.
class MonoExtensions {
  public:
    MonoExtensions() = delete;

    /// The behaviour's transform as a rectangle transform, which it must be.
    static Engine::Ref<Engine::RectTransform> ZelRectTransform(const Engine::Ref<Engine::Behaviour>& m) {
        return SceneObjectExtensions::ZelRectTransform(m->sceneObject());
    }

    /// Destroys the first T of the behaviour's object at the end of the frame.
    template <std::derived_from<Engine::Behaviour> T>
    static void RemoveComponent(const Engine::Ref<Engine::Behaviour>& m) {
        SceneObjectExtensions::RemoveComponent<T>(m->sceneObject());
    }
};

}  // namespace ZeltoLib
