/*
 * Edits transforms and walks their hierarchies. The single-component setters go through Modify,
 * which reads a whole vector, lets a lambda change part of it and writes it back. The hierarchy
 * operations go through ChildObjects, which copies the direct children into a list first, so the
 * work done on them cannot disturb the iteration. The reset and the stepping helpers call the
 * transform directly.
 */
#include "lib/extensions/transform_extensions.h"

#include "base/assert.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene.h"

#include <cstddef>
#include <cstdint>

namespace ZeltoLib {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

/// The vector a setter changes.
enum class Part : std::uint8_t { Position, LocalPosition, LocalScale };

/// Reads the part, lets `change` edit it, writes it back.
template <class Change>
void Modify(const Ref<Transform>& transform, Part part, Change&& change) {
    Vector3 value;
    switch (part) {
        case Part::Position:
            value = transform->position();
            break;
        case Part::LocalPosition:
            value = transform->localPosition();
            break;
        case Part::LocalScale:
            value = transform->localScale();
            break;
    }
    // The lambda receives the complete vector, so components it leaves alone are written back as
    // they were read: position (1, 2, 3) with x set to 5 becomes (5, 2, 3).
    change(value);
    // Must name the same property for each part as the switch above; a mismatch would copy, say, a
    // world position into the local one.
    switch (part) {
        case Part::Position:
            transform->SetPosition(value);
            break;
        case Part::LocalPosition:
            transform->SetLocalPosition(value);
            break;
        case Part::LocalScale:
            transform->SetLocalScale(value);
            break;
    }
}

/// The direct children's objects, listed before anything acts on them.
std::vector<Ref<SceneObject>> ChildObjects(const Transform& transform) {
    // The list holds its own Refs, so later changes to the child order or count do not alter which
    // objects a caller visits.
    std::vector<Ref<SceneObject>> children;
    children.reserve(static_cast<std::size_t>(transform.childCount()));
    for (int i = 0; i < transform.childCount(); ++i) {
        children.push_back(transform.GetChild(i)->sceneObject());
    }
    return children;
}

void SetChildrenActive(const Ref<Transform>& trans, bool active) {
    // The returned list is a temporary that lives until the loop ends, so the children are fixed
    // before the first SetActive.
    for (const Ref<SceneObject>& child : ChildObjects(*trans)) {
        child->SetActive(active);
    }
}

}  // namespace

namespace detail {

std::vector<Ref<SceneObject>> DescendantsBreadthFirst(const Transform& root) {
    std::vector<Ref<SceneObject>> order = ChildObjects(root);
    // The vector serves as both queue and result. With children A and B, and C under A, it grows
    // from [A, B] to [A, B, C]; the loop ends when the last entry adds nothing. An index is used
    // because insert may reallocate and invalidate iterators.
    for (std::size_t next = 0; next < order.size(); ++next) {
        std::vector<Ref<SceneObject>> children = ChildObjects(*order[next]->transform());
        order.insert(order.end(), children.begin(), children.end());
    }
    return order;
}

}  // namespace detail

void TransformExtensions::ZelActivateChildren(const Ref<Transform>& trans) {
    SetChildrenActive(trans, true);
}

void TransformExtensions::ZelDeactivateChildren(const Ref<Transform>& trans) {
    SetChildrenActive(trans, false);
}

void TransformExtensions::ZelDestroyChildrenImmediate(const Ref<Transform>& trans) {
    // Walking live indexes would skip siblings: once child 0 is destroyed, the former child 1
    // takes index 0 and a loop moving on to index 1 would miss it.
    for (const Ref<SceneObject>& child : ChildObjects(*trans)) {
        Engine::DestroyImmediate(child);
    }
}

void TransformExtensions::ZelIterateHierarchyDepthFirst(
    const Ref<Transform>& transform, const std::function<void(const Ref<SceneObject>&)>& action) {
    for (const Ref<SceneObject>& child : ChildObjects(*transform)) {
        action(child);
        // The action may have destroyed the child, in which case its Ref reads as missing and
        // there is no subtree to enter. The child's own children are listed only after the action,
        // so those it adds under the child are visited too.
        if (child) {
            ZelIterateHierarchyDepthFirst(child->transform(), action);
        }
    }
}

void TransformExtensions::ZelReset(const Ref<Transform>& trans) {
    // This one is the world position while the next two are local values: under an unrotated,
    // unscaled parent at (3, 0, 0) the local position becomes (-3, 0, 0), not zero.
    trans->SetPosition(Vector3::zero);
    trans->SetLocalRotation(Engine::Quaternion::identity);
    trans->SetLocalScale(Vector3::one);
}

void TransformExtensions::ZelMoveTowards(const Ref<Transform>& transform, Vector3 targetPos, float distance) {
    // With a distance of 4, an object at x = 0 heading for x = 10 reaches 4, 8 and then 10 in
    // three calls.
    transform->SetPosition(Vector3::MoveTowards(transform->position(), targetPos, distance));
}

void TransformExtensions::ZelMoveTowardsLocal(const Ref<Transform>& transform, Vector3 targetPos,
                                              float distance) {
    // Target and distance are in the parent's space, so under a parent scaled by 2 a distance of 1
    // covers 2 world units.
    transform->SetLocalPosition(Vector3::MoveTowards(transform->localPosition(), targetPos, distance));
}

void TransformExtensions::ZelRotateTowards(const Ref<Transform>& transform, Engine::Quaternion targetRotation,
                                           float angle) {
    // A target 90 degrees away is reached in three calls with an angle of 30.
    transform->SetRotation(Engine::Quaternion::RotateTowards(transform->rotation(), targetRotation, angle));
}

void TransformExtensions::ZelRotateTowardsLocal(const Ref<Transform>& transform,
                                                Engine::Quaternion targetRotation, float angle) {
    // Both rotations are relative to the parent, so turning the parent does not change how far is
    // left to go.
    transform->SetLocalRotation(
        Engine::Quaternion::RotateTowards(transform->localRotation(), targetRotation, angle));
}

void TransformExtensions::ZelScaleTowardLocal(const Ref<Transform>& transform, Vector3 targetScale,
                                              float amount) {
    // The amount is shared by the axes, not applied to each: from (1, 1, 1) towards (4, 5, 1) the
    // gap is 5 long, so an amount of 1 gives (1.6, 1.8, 1).
    transform->SetLocalScale(Vector3::MoveTowards(transform->localScale(), targetScale, amount));
}

void TransformExtensions::ZelSetX(const Ref<Transform>& transform, float x) {
    // Keeps world y and z; under a rotated parent this can change more than one local component.
    Modify(transform, Part::Position, [x](Vector3& v) { v.x = x; });
}
void TransformExtensions::ZelSetY(const Ref<Transform>& transform, float y) {
    Modify(transform, Part::Position, [y](Vector3& v) { v.y = y; });
}
void TransformExtensions::ZelSetZ(const Ref<Transform>& transform, float z) {
    Modify(transform, Part::Position, [z](Vector3& v) { v.z = z; });
}
void TransformExtensions::ZelSetXY(const Ref<Transform>& transform, float x, float y) {
    // Both components change in one read and one write, so the transform never holds the new x
    // with the old y.
    Modify(transform, Part::Position, [x, y](Vector3& v) {
        v.x = x;
        v.y = y;
    });
}
void TransformExtensions::ZelSetXY(const Ref<Transform>& transform, Engine::Vector2 xy) {
    ZelSetXY(transform, xy.x, xy.y);
}
void TransformExtensions::ZelSetXZ(const Ref<Transform>& transform, float x, float z) {
    Modify(transform, Part::Position, [x, z](Vector3& v) {
        v.x = x;
        v.z = z;
    });
}
void TransformExtensions::ZelSetYZ(const Ref<Transform>& transform, float y, float z) {
    Modify(transform, Part::Position, [y, z](Vector3& v) {
        v.y = y;
        v.z = z;
    });
}

void TransformExtensions::ZelSetLocalX(const Ref<Transform>& transform, float x) {
    // Works along the parent's axes, so the resulting world movement depends on the parent's
    // rotation and scale.
    Modify(transform, Part::LocalPosition, [x](Vector3& v) { v.x = x; });
}
void TransformExtensions::ZelSetLocalY(const Ref<Transform>& transform, float y) {
    Modify(transform, Part::LocalPosition, [y](Vector3& v) { v.y = y; });
}
void TransformExtensions::ZelSetLocalZ(const Ref<Transform>& transform, float z) {
    Modify(transform, Part::LocalPosition, [z](Vector3& v) { v.z = z; });
}
void TransformExtensions::ZelSetLocalXY(const Ref<Transform>& transform, float x, float y) {
    Modify(transform, Part::LocalPosition, [x, y](Vector3& v) {
        v.x = x;
        v.y = y;
    });
}
void TransformExtensions::ZelSetLocalXZ(const Ref<Transform>& transform, float x, float z) {
    Modify(transform, Part::LocalPosition, [x, z](Vector3& v) {
        v.x = x;
        v.z = z;
    });
}
void TransformExtensions::ZelSetLocalYZ(const Ref<Transform>& transform, float y, float z) {
    Modify(transform, Part::LocalPosition, [y, z](Vector3& v) {
        v.y = y;
        v.z = z;
    });
}

void TransformExtensions::ZelSetLocalScaleX(const Ref<Transform>& transform, float x) {
    // Sets the factor relative to the parent: 3 under an unrotated parent scaled by 2 shows as 6
    // in the world.
    Modify(transform, Part::LocalScale, [x](Vector3& v) { v.x = x; });
}
void TransformExtensions::ZelSetLocalScaleY(const Ref<Transform>& transform, float y) {
    Modify(transform, Part::LocalScale, [y](Vector3& v) { v.y = y; });
}
void TransformExtensions::ZelSetLocalScaleZ(const Ref<Transform>& transform, float z) {
    Modify(transform, Part::LocalScale, [z](Vector3& v) { v.z = z; });
}
void TransformExtensions::ZelSetLocalScaleXY(const Ref<Transform>& transform, float x, float y) {
    Modify(transform, Part::LocalScale, [x, y](Vector3& v) {
        v.x = x;
        v.y = y;
    });
}
void TransformExtensions::ZelSetLocalScaleXZ(const Ref<Transform>& transform, float x, float z) {
    Modify(transform, Part::LocalScale, [x, z](Vector3& v) {
        v.x = x;
        v.z = z;
    });
}
void TransformExtensions::ZelSetLocalScaleYZ(const Ref<Transform>& transform, float y, float z) {
    // Leaves the x scale as read: (2, 1, 1) with y = 3 and z = 4 becomes (2, 3, 4).
    Modify(transform, Part::LocalScale, [y, z](Vector3& v) {
        v.y = y;
        v.z = z;
    });
}

}  // namespace ZeltoLib
