/*
 * Stores poses relative to the parent and derives world poses on demand. Setters write the local
 * pose and call Invalidate, which marks the subtree stale; readers pass through UpdateWorld, which
 * refreshes the ancestors and then this transform. World setters convert into the parent's space
 * and use the local setters. Because the downward walk ends at a stale transform, a pose must be
 * read again before its next change takes a new version or reaches a watch.
 */
#include "engine/scene/transform.h"

#include "base/assert.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_watch.h"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

// Shared by every transform, so a version never repeats, also across reparenting.
std::uint64_t lastPoseVersion = 0;

/// Column `index` of the upper 3x3 part.
Vector3 Axis(const Matrix4x4& matrix, int index) {
    return {matrix(0, index), matrix(1, index), matrix(2, index)};
}

/// The scale of a matrix whose rotation is `rotation`: each axis's length along its rotated direction,
/// which is exact when the matrix holds no skew.
Vector3 ScaleOf(const Matrix4x4& matrix, Quaternion rotation) {
    // The dot product keeps a mirrored axis negative, which a plain length would lose. With a
    // quarter turn that takes x to y and an x scale of -2, column 0 is (0, -2, 0) and the result
    // is -2.
    return {Vector3::Dot(rotation * Vector3::right, Axis(matrix, 0)),
            Vector3::Dot(rotation * Vector3::up, Axis(matrix, 1)),
            Vector3::Dot(rotation * Vector3::forward, Axis(matrix, 2))};
}

}  // namespace

Transform::~Transform() {
    // Watches key their counts by this address, so they must drop it before the memory goes.
    if (watchedBy_ != 0) {
        TransformWatch::Forget(*this);
    }
}

Ref<SceneObject> Transform::sceneObject() const {
    return Ref<SceneObject>(sceneObject_);
}

void Transform::SetLocalPosition(Vector3 position) {
    StoreLocalPosition(position);
    OnLocalPositionWritten();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Stored without a walk of its own: SetLocalPosition then invalidates once for both, and its
    // hook sees the new rotation.
    localRotation_ = rotation;
    SetLocalPosition(position);
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (parentTransform() == nullptr) {
        return localScale_;
    }
    UpdateWorld();
    return ScaleOf(localToWorld_, worldRotation_);
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = parentTransform();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local (14 - 10) / 2 =
    // 2.
    SetLocalPosition(parent != nullptr ? parent->worldToLocalMatrix().MultiplyPoint3x4(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = parentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left; the other
    // order would give a different rotation.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}

Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    // UpdateWorld leaves the inverse stale, so it is computed only when asked for, once per pose.
    if (inverseStale_) {
        worldToLocal_ = localToWorld_.Inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

std::uint64_t Transform::poseVersion() const {
    // Reading the version refreshes the caches, so the next change meets a fresh transform and takes
    // a new version (invalidation stops at stale transforms).
    UpdateWorld();
    return poseVersion_;
}

Ref<Transform> Transform::parent() const {
    return Ref<Transform>(parentTransform());
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
    ZELTO_ASSERT(!isDestroyed() && sceneObject_ != nullptr, "moving a destroyed object");
    SceneObject& object = *sceneObject_;
    SceneObject* newParent = nullptr;
    if (parent.Get() != nullptr) {
        ZELTO_ASSERT(parent, "moving an object under a destroyed parent");
        for (const Transform* ancestor = parent.Get(); ancestor != nullptr;
             ancestor = ancestor->parentTransform()) {
            ZELTO_ASSERT(ancestor != this, "an object cannot go under itself or a descendant");
        }
        newParent = parent->sceneObject_;
    }
    // Its OnDestroy calls are under way for the subtree as it stands.
    ZELTO_ASSERT(!object.beingDestroyed() && (newParent == nullptr || !newParent->beingDestroyed()),
                 "moving an object into or out of a tree that is being destroyed");
    // Returns before any hook or list change, so the object keeps its place among its siblings.
    if (newParent == object.parent_) {
        return;
    }
    Scene* scene = nullptr;
    if (newParent == nullptr) {
        // The scene is recorded on the root alone, so it is looked up while the object still hangs
        // in the old tree.
        scene = object.root().scene_;
        ZELTO_ASSERT(scene != nullptr, "only an object of a scene can become a root");
    }
    // Copies of the world pose under the old parent, taken before the links change. Reading them
    // also leaves this transform fresh, so the Invalidate below does not stop at once and a new
    // pose version is taken.
    const Matrix4x4 world = localToWorldMatrix();
    const Quaternion worldRotation = rotation();

    // Keeps the object alive between leaving the old list and entering the new one.
    const Ref<SceneObject> moved = object.Detach();
    if (newParent != nullptr) {
        newParent->children_.push_back(moved);
        object.parent_ = newParent;
    } else {
        scene->roots_.push_back(moved);
        object.scene_ = scene;
    }

    if (worldPositionStays) {
        const Transform* newParentTransform = parentTransform();
        const Matrix4x4 local =
            newParentTransform != nullptr ? newParentTransform->worldToLocalMatrix() * world : world;
        // Solves parent * local = world: world scale 1 under an unrotated parent with scale 2
        // gives local scale 0.5. The fields are written directly, so OnLocalPositionWritten is not
        // called here.
        localPosition_ = local.GetPosition();
        localRotation_ = newParentTransform != nullptr
                             ? Quaternion::Inverse(newParentTransform->rotation()) * worldRotation
                             : worldRotation;
        localScale_ = ScaleOf(local, localRotation_);
    }
    // Needed even when the local pose is kept: the new parent gives another world pose, and may
    // itself be stale.
    Invalidate();
    OnParentChanged(worldPositionStays);
    // Runs last, so behaviours started or stopped by the move find the new parent and pose in
    // place.
    detail::Lifecycle::SyncTree(object);
}

int Transform::childCount() const noexcept {
    return sceneObject_ != nullptr ? static_cast<int>(sceneObject_->children_.size()) : 0;
}

Ref<Transform> Transform::GetChild(int index) const {
    ZELTO_ASSERT(index >= 0 && index < childCount(), "child index out of range");
    return sceneObject_->children_[static_cast<std::size_t>(index)].Get()->transform_;
}

Ref<Transform> Transform::Find(std::string_view name) const {
    if (sceneObject_ != nullptr) {
        for (const Ref<SceneObject>& child : sceneObject_->children_) {
            if (child.Get()->name() == name) {
                return child.Get()->transform_;
            }
        }
    }
    return {};
}

int Transform::GetSiblingIndex() const noexcept {
    const std::vector<Ref<SceneObject>>* siblings =
        sceneObject_ != nullptr ? sceneObject_->siblings() : nullptr;
    if (siblings == nullptr) {
        return 0;
    }
    const auto found = std::find(siblings->begin(), siblings->end(), sceneObject_);
    return static_cast<int>(found - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    ZELTO_ASSERT(!isDestroyed(), "reordering a destroyed object");
    std::vector<Ref<SceneObject>>* siblings = sceneObject_->siblings();
    if (siblings == nullptr) {
        return;
    }
    const int last = static_cast<int>(siblings->size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    const auto begin = siblings->begin();
    if (target < current) {
        // Moving D from 3 to 1 in A B C D gives A D B C: the siblings between shift by one and
        // keep their order.
        std::rotate(begin + target, begin + current, begin + current + 1);
        SceneGraph::NoteMove();
    } else if (target > current) {
        std::rotate(begin + current, begin + current + 1, begin + target + 1);
        SceneGraph::NoteMove();
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const noexcept {
    for (const Transform* current = this; current != nullptr; current = current->parentTransform()) {
        if (ancestor == current) {
            return true;
        }
    }
    return false;
}

void Transform::StoreLocalPosition(Vector3 position) {
    localPosition_ = position;
    Invalidate();
}

Transform* Transform::parentTransform() const noexcept {
    if (sceneObject_ == nullptr || sceneObject_->parent_ == nullptr) {
        return nullptr;
    }
    return sceneObject_->parent_->transform_.Get();
}

void Transform::Invalidate() {
    // Everything below is stale already. Three setters in a row walk the subtree once and take one
    // version, unless the pose is read in between.
    if (worldStale_) {
        return;
    }
    worldStale_ = true;
    inverseStale_ = true;
    poseVersion_ = ++lastPoseVersion;
    // The bits of watches that follow this transform but have not listed it: watchedBy_ 0101 and
    // listedIn_ 0001 leave 0100 to report.
    if ((watchedBy_ & ~listedIn_) != 0) {
        TransformWatch::Report(*this);
    }
    if (sceneObject_ != nullptr) {
        for (const Ref<SceneObject>& child : sceneObject_->children_) {
            child.Get()->transform_.Get()->Invalidate();
        }
    }
}

void Transform::UpdateWorld() const {
    if (!worldStale_) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* parent = parentTransform()) {
        // These calls refresh the parent first, up to the root or the nearest fresh ancestor, so
        // no transform turns fresh below a stale one. The rotation is kept apart because the
        // matrix mixes it with scale.
        localToWorld_ = parent->localToWorldMatrix() * local;
        worldRotation_ = parent->rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
    inverseStale_ = true;
}

}  // namespace Engine
