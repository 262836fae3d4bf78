#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_graph.h"

#include <concepts>
#include <vector>

/// Scene-wide searches for behaviours. They cover every loaded scene in load order, then the objects
/// kept across loads; only objects active in the hierarchy; each tree depth first in child order, each
/// object's behaviours in attach order; a `T` matches by dynamic type (a base matches). A disabled
/// behaviour on an active object counts, as `GetBehaviour` counts it.
namespace Engine {

/// The first match, or missing.
template <std::derived_from<Behaviour> T>
[[nodiscard]] Ref<T> FindFirstActive() {
    Ref<T> found;
    SceneGraph::ForEachActiveBehaviour([&found](Behaviour& behaviour) {
        if (T* match = dynamic_cast<T*>(&behaviour)) {
            found = Ref<T>(match);
            return false;
        }
        return true;
    });
    return found;
}

/// Every match, in search order.
template <std::derived_from<Behaviour> T>
[[nodiscard]] std::vector<Ref<T>> FindAllActive() {
    std::vector<Ref<T>> found;
    SceneGraph::ForEachActiveBehaviour([&found](Behaviour& behaviour) {
        if (T* match = dynamic_cast<T*>(&behaviour)) {
            found.emplace_back(match);
        }
        return true;
    });
    return found;
}

}  // namespace Engine
