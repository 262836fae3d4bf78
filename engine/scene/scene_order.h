#pragma once

#include <compare>
#include <cstddef>
#include <vector>

namespace Engine {

/// Where a behaviour stands in scene order, the order SceneGraph::ForEachActiveBehaviour and the
/// scene-wide searches visit behaviours in: of two, the one that compares less comes first. Taken with
/// SceneGraph::OrderOf; it holds while SceneGraph::hierarchyVersion() stays the same and no object
/// before it goes.
struct SceneOrder {
    /// The scene's place among the loaded ones (the kept scene after them, a tree outside every loaded
    /// scene after that), the root's place among the scene's roots, then each object's among its
    /// parent's children down to the behaviour's object. An ancestor's path is a prefix of its
    /// descendants', so it comes first.
    std::vector<std::size_t> path;
    /// The behaviour's place among its object's behaviours (attach order).
    std::size_t behaviour = 0;

    friend auto operator<=>(const SceneOrder&, const SceneOrder&) = default;
};

}  // namespace Engine
