#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

namespace detail {
class ContactTracker;
class PhysicsWorld;
struct BodyBinding;
}  // namespace detail

/// How AddForce and its kin treat their vector.
enum class ForceMode : std::uint8_t {
    /// A force in newtons, over the coming step (mass counts).
    Force,
    /// An acceleration over the coming step (mass ignored).
    Acceleration,
    /// A change of momentum at once (mass counts).
    Impulse,
    /// A change of velocity at once (mass ignored).
    VelocityChange,
};
BOOST_DESCRIBE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

/// How a dynamic body is kept from passing through thin or fast-approaching colliders.
enum class CollisionDetectionMode : std::uint8_t {
    /// Contacts at each step's poses only.
    Discrete,
    /// Swept against static colliders.
    Continuous,
    /// Swept against every collider (the mode for thrown objects).
    ContinuousDynamic,
};
BOOST_DESCRIBE_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic)

/// Axes along or about which a body may not move, in world axes; combine them with `|`. In files, a
/// single name or the number of the combination.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
BOOST_DESCRIBE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
                    FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
                    FreezeAll)

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a,
                                                       RigidbodyConstraints b) noexcept {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
/// Whether `set` holds every axis of `flags`.
[[nodiscard]] constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints flags) noexcept {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) ==
           static_cast<std::uint8_t>(flags);
}

/// A rigid body: its object moves under physics. It takes part while it runs (enabled, on an object
/// active in the hierarchy) and carries the colliders on its object and its descendants (down to the
/// next body). A dynamic body is moved by forces, gravity and contacts and writes its pose to its
/// transform after each step; writing that transform teleports it. A kinematic body follows its
/// transform (or MovePosition) and pushes dynamic bodies without being pushed.
///
/// The settings below take effect at the next physics step. Switching a body to dynamic first applies
/// a pending MovePosition/MoveRotation target.
class Rigidbody final : public Behaviour {
  public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms; at least a small positive amount.
    float mass = 1.0f;
    /// Linear drag: each step the velocity is divided by (1 + step * drag).
    float drag = 0.0f;
    /// Angular drag, the same way for the angular velocity.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// Whether the centre of mass follows the attached colliders (their volumes' centroid, the body's
    /// origin without any); otherwise `centerOfMass` (local) is used.
    bool automaticCenterOfMass = true;
    Vector3 centerOfMass;
    ZELTO_REFLECT(Rigidbody, (),
                  (mass, drag, angularDrag, useGravity, isKinematic, collisionDetectionMode, constraints,
                   automaticCenterOfMass, centerOfMass))

    /// The body's world position: its place in the physics world while it takes part (as of the last
    /// step or teleport), its transform's otherwise.
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    /// Teleports the body (and its transform) at once; a kinematic body makes no motion of it.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    /// Metres per second, world axes.
    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each world axis.
    [[nodiscard]] Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    /// The centre of mass in world space.
    [[nodiscard]] Vector3 worldCenterOfMass() const;

    /// Moves the body to `position` in the next physics step: as a motion (contacts see it move) for a
    /// kinematic body, as a teleport for a dynamic one. The latest call before the step counts; a
    /// sleeping body wakes at once. A body outside the physics world moves its transform at once.
    void MovePosition(Vector3 position);
    /// MovePosition for the rotation.
    void MoveRotation(Quaternion rotation);

    /// Pushes a dynamic body at its centre of mass; a kinematic body, or one outside the physics world,
    /// ignores it.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// AddForce applied at the world point `position` (which also turns the body).
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// A push away from `explosionPosition`, applied at the centre of mass: along the direction from
    /// the explosion (lowered by `upwardsModifier`, which lifts the push) to the centre of mass,
    /// `explosionForce` times 1 - distance / `explosionRadius` (nothing at or beyond the radius; the
    /// full force at any distance for a radius of 0 or less).
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Whether the body is asleep: at rest long enough that the step leaves it alone until something
    /// touches, pushes or moves it.
    [[nodiscard]] bool IsSleeping() const;
    /// Wakes a sleeping body.
    void WakeUp();

  private:
    /// Places the body and its transform at once; what is missing stays.
    void Teleport(std::optional<Vector3> position, std::optional<Quaternion> rotation);
    /// Settings written since the last step take effect now, so that a push or a velocity given right
    /// after a switch to dynamic (or to kinematic) meets the body as it now is.
    void ApplyPendingSettings();

    friend class detail::ContactTracker;
    friend class detail::PhysicsWorld;
    friend struct detail::BodyBinding;

    /// Velocities kept while the body is outside the physics world, handed to it when it joins.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    /// Set while the body is in the physics world.
    std::unique_ptr<detail::BodyBinding> binding_;
};

}  // namespace Engine
