#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/fwd.h"

#include <cstdint>
#include <string_view>

namespace Engine {

/// The pose of a scene object and its place in the hierarchy: position, rotation and scale relative to
/// the parent, the world pose they give, the parent and the children in order. Every scene object has
/// exactly one, made with it. World values are computed from the hierarchy and cached; a change
/// invalidates the caches of the whole subtree.
class Transform : public Object {
  public:
    ~Transform() override;

    /// The object it belongs to; missing once destroyed.
    [[nodiscard]] Ref<SceneObject> sceneObject() const;

    [[nodiscard]] Vector3 localPosition() const noexcept { return localPosition_; }
    [[nodiscard]] Quaternion localRotation() const noexcept { return localRotation_; }
    [[nodiscard]] Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    /// World position.
    [[nodiscard]] Vector3 position() const;
    /// World rotation.
    [[nodiscard]] Quaternion rotation() const;
    /// The world scale as far as three numbers can tell it: exact unless a rotated child sits under a
    /// non-uniformly scaled parent (then the world matrix is skewed).
    [[nodiscard]] Vector3 lossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    /// The world directions of the local z, x and y axes (unit length, scale ignored).
    [[nodiscard]] Vector3 forward() const;
    [[nodiscard]] Vector3 right() const;
    [[nodiscard]] Vector3 up() const;

    /// Local space to world space (parent's matrix times TRS of the local pose).
    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    [[nodiscard]] const Matrix4x4& worldToLocalMatrix() const;

    /// A local point to world space (scale, rotation and position).
    [[nodiscard]] Vector3 TransformPoint(Vector3 point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 point) const;
    /// A local vector to world space: scale and rotation, no position.
    [[nodiscard]] Vector3 TransformVector(Vector3 vector) const;
    [[nodiscard]] Vector3 InverseTransformVector(Vector3 vector) const;
    /// A local direction to world space: rotation only; the length is kept.
    [[nodiscard]] Vector3 TransformDirection(Vector3 direction) const;
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 direction) const;

    /// Changes whenever the world matrix changes (own pose, an ancestor's pose, the parent), so a
    /// system can push moved transforms elsewhere by comparing it with the value it saw last.
    [[nodiscard]] std::uint64_t poseVersion() const;

    /// The parent's transform; missing for a root.
    [[nodiscard]] Ref<Transform> parent() const;
    /// Moves the object under `parent` (missing: makes it a root of its scene), last among the
    /// children. With `worldPositionStays` the world position and rotation are kept and the local scale
    /// is chosen to keep the world scale as nearly as it can; otherwise the local pose is kept. The
    /// object's activity follows its new place (Awake, OnEnable or OnDisable run as needed). The
    /// parent must not be the object itself or one of its descendants, and neither tree may be in the
    /// middle of its destruction.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const noexcept;
    /// The child at `index`, in child order; `index` must be below childCount().
    [[nodiscard]] Ref<Transform> GetChild(int index) const;
    /// The first direct child whose object has this name; missing when there is none.
    [[nodiscard]] Ref<Transform> Find(std::string_view name) const;
    /// The place among the parent's children, or among the scene's roots for a root.
    [[nodiscard]] int GetSiblingIndex() const noexcept;
    /// Moves to `index` among the siblings (clamped to the valid places).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// True when `ancestor` is this transform or one of its ancestors.
    [[nodiscard]] bool IsChildOf(const Ref<Transform>& ancestor) const noexcept;

  protected:
    Transform() = default;

    /// Called after the local position was written through a setter.
    virtual void OnLocalPositionWritten() {}
    /// Called after the object was placed under a new parent (or became a root).
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}
    /// Writes the local position without the hook, and invalidates the subtree.
    void StoreLocalPosition(Vector3 position);
    /// The parent as a raw pointer (null for a root), for derived transforms.
    [[nodiscard]] Transform* parentTransform() const noexcept;

  private:
    friend class SceneObject;
    friend class detail::Destruction;
    friend class SceneGraph;
    friend class TransformWatch;

    /// Marks this world pose and every descendant's stale, and reports those that watches follow.
    void Invalidate();
    void UpdateWorld() const;

    /// The owner; a raw back link, cleared at destruction.
    SceneObject* sceneObject_ = nullptr;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;

    // Caches. Invariant: a stale transform has only stale descendants, so invalidation stops at the
    // first stale one it meets.
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_;
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    /// The TransformWatch bits of the watches that follow it, and of those that have it listed as
    /// changed. Invariant: a followed transform that is stale is listed by each watch that follows
    /// it, so a followed transform that is not listed is fresh and its next change reaches it.
    std::uint8_t watchedBy_ = 0;
    std::uint8_t listedIn_ = 0;
    std::uint64_t poseVersion_ = 0;
};

}  // namespace Engine
