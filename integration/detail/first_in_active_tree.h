#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <concepts>

namespace Zelto::ZeltoEcsIntegration::detail {

/// The first T on `object`, then on its descendants depth first in child order, passing over objects
/// whose own active flag is off (and their subtrees). Judged by the objects' own flags, so it gives the
/// same answer in a file being loaded, whose objects are all dormant, as in a running scene: the
/// editor's fill of an empty reference, done when a file is loaded.
template <std::derived_from<Engine::Behaviour> T>
[[nodiscard]] Engine::Ref<T> FirstInActiveTree(const Engine::SceneObject& object) {
    if (Engine::Ref<T> own = object.GetBehaviour<T>()) {
        return own;
    }
    const Engine::Ref<Engine::Transform> transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        const Engine::Ref<Engine::SceneObject> child = transform->GetChild(i)->sceneObject();
        if (child->activeSelf()) {
            if (Engine::Ref<T> found = FirstInActiveTree<T>(*child)) {
                return found;
            }
        }
    }
    return {};
}

}  // namespace Zelto::ZeltoEcsIntegration::detail
