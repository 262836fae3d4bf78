/*
 * Each form of Instantiate copies the original into a dormant tree, then gives it a place and
 * wakes it there. A requested world pose is written before the waking step, so Awake and OnEnable
 * see it. The forms differ in the pose they give and in whether the copy becomes a root of the
 * active scene or a child.
 */
#include "engine/scene/instantiate.h"

#include "base/assert.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

Ref<SceneObject> CopyOf(const Ref<SceneObject>& original) {
    ZELTO_ASSERT(original, "copying a missing or destroyed object");
    return SceneGraph::CopyDormant(*original);
}

/// Wakes the copy as a root of the active scene.
Ref<SceneObject> PlaceAsRoot(const Ref<SceneObject>& copy) {
    const Ref<Scene> scene = SceneGraph::ActiveScene();
    ZELTO_ASSERT(scene, "no active scene to copy into");
    SceneGraph::AttachRoot(copy, *scene);
    return copy;
}

}  // namespace

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original) {
    Ref<SceneObject> copy = CopyOf(original);
    // Outside every scene the local pose is the world pose.
    copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                              original->transform()->rotation());
    // Only position and rotation were taken in world terms. An original of local scale 1 under a
    // parent of scale 2 gives a root of scale 1, half the original's world size.
    return PlaceAsRoot(copy);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation) {
    Ref<SceneObject> copy = CopyOf(original);
    copy->transform()->SetPositionAndRotation(position, rotation);
    return PlaceAsRoot(copy);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent,
                             bool worldPositionStays) {
    // Checked ahead of the copying, so a bad parent is caught before a dormant tree without a
    // place exists.
    ZELTO_ASSERT(parent, "copying under a missing or destroyed parent");
    Ref<SceneObject> copy = CopyOf(original);
    if (worldPositionStays) {
        const Ref<Transform> source = original->transform();
        copy->transform()->SetPositionAndRotation(source->position(), source->rotation());
        // Without a parent, local scale is world scale. An original of scale 2 under a parent of
        // scale 3 stores 6 here; moving under a new parent of scale 2 then calls for a local scale
        // of 3.
        copy->transform()->SetLocalScale(source->lossyScale());
    }
    // SetParent wakes the copy in its new place.
    copy->transform()->SetParent(parent, worldPositionStays);
    return copy;
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
    ZELTO_ASSERT(parent, "copying under a missing or destroyed parent");
    Ref<SceneObject> copy = CopyOf(original);
    // Placed first and woken after, so Awake sees the pose.
    SceneGraph::AttachUnder(copy, parent);
    // A world pose can be turned into a local one only once the parent is known. Under an
    // unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
    copy->transform()->SetPositionAndRotation(position, rotation);
    SceneGraph::Wake(*copy);
    return copy;
}

}  // namespace Engine
