#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/fwd.h"

namespace Engine {

/// Copies of templates and of objects already in a scene. `original` and its subtree are copied
/// whole first: names, active flags, layers, tags, poses, behaviours with their enabled flags and
/// registered fields (every behaviour type on them must be registered, see BehaviourType). References
/// into the copied tree point at the copies; references to anything else (other objects, templates,
/// resources) stay. Then the copy takes its place, and Awake and OnEnable run for each behaviour on an
/// active object, depth first in child order and attach order, before Instantiate returns. An
/// inactive original gives an inactive copy, which wakes at its first activation. The original is
/// not changed. Templates (engine/assets/template.h) are copied the same way.
///
/// Without a parent the copy is a root of the active scene, last among its roots; with one it is the
/// parent's last child (in the parent's scene, dormant while the parent is). Its local scale is the
/// original's.

/// A copy at the original's world position and rotation.
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<SceneObject>& original);
/// A copy at world `position` and `rotation`.
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position,
                                           Quaternion rotation);
/// A copy under `parent`: with the original's local pose, or with `worldPositionStays` at the
/// original's world pose (the local scale then chosen to keep its world scale).
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent,
                                           bool worldPositionStays = false);
/// A copy under `parent` at world `position` and `rotation`.
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position,
                                           Quaternion rotation, const Ref<Transform>& parent);

}  // namespace Engine
