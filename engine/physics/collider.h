#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

#include <array>
#include <memory>

class btCollisionShape;

namespace Engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct ColliderBinding;
}  // namespace detail

/// The base of the collider shapes (BoxCollider, SphereCollider, CapsuleCollider). A collider takes
/// part in the physics world while it runs (enabled, on an object active in the hierarchy). It moves
/// with the nearest running Rigidbody on its object or an ancestor; without one it is static and
/// follows its transform (position, rotation and scale). Changes to its settings, its layer (its
/// object's) and its transform take effect at the next physics step.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and blocks nothing.
    bool isTrigger = false;
    ZELTO_REFLECT(Collider, (), (isTrigger))

    /// The body it moves with: the nearest running Rigidbody on its object or an ancestor; missing
    /// for a static collider, and while the collider itself does not run.
    [[nodiscard]] Ref<Rigidbody> attachedRigidbody() const;
    /// The world-space box around the shape at its pose in the physics world (as of the last step,
    /// or its joining); while it is not in the world, around the shape at its transform's pose.
    [[nodiscard]] Bounds bounds() const;

  protected:
    Collider();

  private:
    friend class detail::PhysicsWorld;
    friend struct detail::ColliderBinding;

    /// The shape at the world scale `scale`, with its own centre offset applied by the caller.
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    /// The shape's centre in the object's local space.
    [[nodiscard]] virtual Vector3 localCenter() const noexcept = 0;
    /// The shape's settings as numbers, to notice a change: every field but isTrigger.
    [[nodiscard]] virtual std::array<float, 6> shapeSettings() const noexcept = 0;

    /// Set while the collider is in the physics world.
    std::unique_ptr<detail::ColliderBinding> binding_;
};

}  // namespace Engine
