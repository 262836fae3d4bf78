#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <concepts>
#include <functional>
#include <vector>

namespace ZeltoLib {

namespace detail {

/// Every descendant's object, breadth first: the children in order, then theirs, and so on.
[[nodiscard]] std::vector<Engine::Ref<Engine::SceneObject>> DescendantsBreadthFirst(
    const Engine::Transform& root);

}  // namespace detail

/// Helpers on transforms. "Position" is the world position; each setter replaces only the named
/// components. Every transform passed must be alive.
class TransformExtensions {
  public:
    TransformExtensions() = delete;

    /// The first T of each descendant that has one: breadth first, inactive descendants included, the
    /// transform's own object never.
    template <std::derived_from<Engine::Behaviour> T>
    static std::vector<Engine::Ref<T>> ZelGetComponentsInChildOnly(
        const Engine::Ref<Engine::Transform>& transform) {
        std::vector<Engine::Ref<T>> found;
        for (const Engine::Ref<Engine::SceneObject>& descendant :
             detail::DescendantsBreadthFirst(*transform)) {
            if (Engine::Ref<T> component = descendant->GetBehaviour<T>()) {
                found.push_back(std::move(component));
            }
        }
        return found;
    }

    /// Activates, or deactivates, the object of every direct child; grandchildren keep their own flags.
    static void ZelActivateChildren(const Engine::Ref<Engine::Transform>& trans);
    static void ZelDeactivateChildren(const Engine::Ref<Engine::Transform>& trans);

    /// Destroys the object of every direct child (listed first), with its subtree, at once: OnDisable
    /// and OnDestroy run and every Ref to them reads as missing before this returns.
    static void ZelDestroyChildrenImmediate(const Engine::Ref<Engine::Transform>& trans);

    /// For each direct child in order: `action` with the child's object, then the child's subtree the
    /// same way (pre-order; the transform's own object is not passed). Each level's children are
    /// listed before the walk goes through them.
    static void ZelIterateHierarchyDepthFirst(
        const Engine::Ref<Engine::Transform>& transform,
        const std::function<void(const Engine::Ref<Engine::SceneObject>&)>& action);

    /// World position (0, 0, 0), local rotation identity, local scale (1, 1, 1).
    static void ZelReset(const Engine::Ref<Engine::Transform>& trans);

    /// Moves straight towards `targetPos` by at most `distance`, stopping on it.
    static void ZelMoveTowards(const Engine::Ref<Engine::Transform>& transform, Engine::Vector3 targetPos,
                               float distance);
    static void ZelMoveTowardsLocal(const Engine::Ref<Engine::Transform>& transform,
                                    Engine::Vector3 targetPos, float distance);
    /// Turns the world rotation towards `targetRotation` by at most `angle` degrees, ending exactly on it
    /// when it is nearer than that.
    static void ZelRotateTowards(const Engine::Ref<Engine::Transform>& transform,
                                 Engine::Quaternion targetRotation, float angle);
    static void ZelRotateTowardsLocal(const Engine::Ref<Engine::Transform>& transform,
                                      Engine::Quaternion targetRotation, float angle);
    /// Moves the local scale, as a vector, towards `targetScale` by at most `amount`.
    static void ZelScaleTowardLocal(const Engine::Ref<Engine::Transform>& transform,
                                    Engine::Vector3 targetScale, float amount);

    static void ZelSetX(const Engine::Ref<Engine::Transform>& transform, float x);
    static void ZelSetY(const Engine::Ref<Engine::Transform>& transform, float y);
    static void ZelSetZ(const Engine::Ref<Engine::Transform>& transform, float z);
    static void ZelSetXY(const Engine::Ref<Engine::Transform>& transform, float x, float y);
    static void ZelSetXY(const Engine::Ref<Engine::Transform>& transform, Engine::Vector2 xy);
    static void ZelSetXZ(const Engine::Ref<Engine::Transform>& transform, float x, float z);
    static void ZelSetYZ(const Engine::Ref<Engine::Transform>& transform, float y, float z);

    static void ZelSetLocalX(const Engine::Ref<Engine::Transform>& transform, float x);
    static void ZelSetLocalY(const Engine::Ref<Engine::Transform>& transform, float y);
    static void ZelSetLocalZ(const Engine::Ref<Engine::Transform>& transform, float z);
    static void ZelSetLocalXY(const Engine::Ref<Engine::Transform>& transform, float x, float y);
    static void ZelSetLocalXZ(const Engine::Ref<Engine::Transform>& transform, float x, float z);
    static void ZelSetLocalYZ(const Engine::Ref<Engine::Transform>& transform, float y, float z);

    static void ZelSetLocalScaleX(const Engine::Ref<Engine::Transform>& transform, float x);
    static void ZelSetLocalScaleY(const Engine::Ref<Engine::Transform>& transform, float y);
    static void ZelSetLocalScaleZ(const Engine::Ref<Engine::Transform>& transform, float z);
    static void ZelSetLocalScaleXY(const Engine::Ref<Engine::Transform>& transform, float x, float y);
    static void ZelSetLocalScaleXZ(const Engine::Ref<Engine::Transform>& transform, float x, float z);
    static void ZelSetLocalScaleYZ(const Engine::Ref<Engine::Transform>& transform, float y, float z);
};

}  // namespace ZeltoLib
