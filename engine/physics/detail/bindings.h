#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace Engine

/// What a component keeps of itself in the physics world while it takes part. Each binding owns its
/// Bullet objects and takes them out of the world when it goes.
namespace Engine::detail {

class PhysicsWorld;
struct BodyBinding;

/// What a Bullet collision object stands for (its user pointer), read by the pair filter, the contact
/// scan and the queries. A body's compound has no collider of its own: its children's shapes carry
/// their colliders' bindings as user pointers.
struct ObjectTag {
    /// The collider of a static collider's or a trigger's own object; null for a body's compound.
    struct ColliderBinding* collider = nullptr;
    /// The body the object moves with; null for a static collider.
    BodyBinding* body = nullptr;
};

/// A collider in the world: a static collider or a trigger has a collision object of its own (a
/// trigger of a body follows the body); a solid collider of a body is a child of the body's compound.
struct ColliderBinding {
    ColliderBinding(PhysicsWorld& world, Collider& collider, BodyBinding* body);
    ~ColliderBinding();
    ColliderBinding(const ColliderBinding&) = delete;
    ColliderBinding& operator=(const ColliderBinding&) = delete;

    /// The pose in the world (its transform's, with the collider's centre).
    [[nodiscard]] btTransform WorldPose() const;
    /// The pose relative to `owner`'s object.
    [[nodiscard]] btTransform RelativePose(const BodyBinding& owner) const;
    /// Volume of the shape, for the body's mass distribution.
    [[nodiscard]] float Volume() const;

    PhysicsWorld& world;
    Collider& collider;
    /// The collider's object's transform, which lives as long as the object.
    Transform* transform;
    /// Null for a static collider.
    BodyBinding* body;
    std::unique_ptr<btCollisionShape> shape;
    /// The collider's own object; null for a child of a body's compound.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    /// The pose relative to the body's object (position and rotation, no scale).
    btTransform relative = btTransform::getIdentity();
    /// Read by the contact scan, which passes over many colliders each step.
    std::uint32_t id = 0;
    /// On the body's own object (same transform).
    bool onBodyObject = false;
    /// The world scale the shape was made for, to notice changes.
    btVector3 scale;
    bool isTrigger = false;
    int layer = 0;
};

/// A body in the world: a Bullet rigid body over a compound of its solid colliders.
struct BodyBinding {
    BodyBinding(PhysicsWorld& world, Rigidbody& body);
    ~BodyBinding();
    BodyBinding(const BodyBinding&) = delete;
    BodyBinding& operator=(const BodyBinding&) = delete;

    /// The pose of the body's object (no scale) from the Bullet body's.
    [[nodiscard]] btTransform ObjectPose() const {
        return comAtOrigin ? rigid->getWorldTransform() : rigid->getWorldTransform() * comFrame.inverse();
    }
    /// The object's pose with the pending MovePosition/MoveRotation applied.
    [[nodiscard]] btTransform PoseAfterMoves() const;
    /// The Bullet body's pose for the object's pose `pose`.
    [[nodiscard]] btTransform BodyPose(const btTransform& pose) const {
        return comAtOrigin ? pose : pose * comFrame;
    }
    [[nodiscard]] bool dynamic() const noexcept { return !kinematic; }

    PhysicsWorld& world;
    Rigidbody& body;
    /// The body's object's transform, which lives as long as the object.
    Transform* transform;
    /// Declared before the rigid body, which refers to it.
    btCompoundShape compound;
    std::unique_ptr<btRigidBody> rigid;
    ObjectTag tag;
    /// The one solid collider the body collides as; null while it collides as its compound.
    ColliderBinding* sole = nullptr;
    /// The solid colliders, in the order of the compound's children.
    std::vector<ColliderBinding*> solids;
    /// The triggers that follow the body.
    std::vector<ColliderBinding*> triggers;
    /// From the object's frame to the Bullet body's (centre of mass and principal axes).
    btTransform comFrame = btTransform::getIdentity();
    /// comFrame is the identity (the common case: one collider centred on its object), so poses pass
    /// through unchanged.
    bool comAtOrigin = true;
    /// The principal moments of inertia for the body's mass.
    btVector3 inertia{1.0f, 1.0f, 1.0f};
    /// Changes whenever comFrame does, so joints know to form again.
    std::uint32_t frameVersion = 0;
    /// The mass and kind in force.
    float mass = 0.0f;
    bool kinematic = false;

    /// The velocity as the last step found it, for the impact speed of the contacts it reports.
    [[nodiscard]] btVector3 VelocityBeforeStep() const noexcept;
    /// The velocity noted by the step numbered velocityStep, which notes it for the bodies awake.
    btVector3 velocityBeforeStep{0.0f, 0.0f, 0.0f};
    std::uint64_t velocityStep = 0;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    /// Moved by MovePosition/MoveRotation in this step: writes its pose back although kinematic.
    bool movedThisStep = false;
    /// How many ancestors its transform had when the write-back order was made.
    int depth = 0;
};

/// What the contact scan reads straight from a collision object (its user index 2), so that it need not
/// follow pointers into the bindings: kept up to date by the bindings.
enum ContactFlags : int {
    /// The object is a trigger's.
    TriggerFlag = 1,
    /// It moves with a body.
    BodyFlag = 2,
    /// That body is dynamic.
    DynamicFlag = 4,
};

/// Writes the instance id of the collider `object` is made of (-1 for a compound of several: the scan
/// then looks at the child) and its ContactFlags into the object's user indices.
void MarkForContacts(btCollisionObject& object, const ColliderBinding* sole, bool trigger,
                     const BodyBinding* body);

/// The one collider `object` is made of: a static collider's or a trigger's, or the single part of a
/// body that collides as that part; null for a body's compound of several parts.
[[nodiscard]] const ColliderBinding* SoleCollider(const btCollisionObject* object) noexcept;

/// The collider a contact point or query hit of `object` belongs to: the object's own, or the
/// compound child `childIndex` of a body; null for an object that is not ours.
[[nodiscard]] const ColliderBinding* ColliderOf(const btCollisionObject* object, int childIndex) noexcept;

/// A formed joint: a Bullet constraint between the joint's body and the connected one (or the world).
struct JointBinding {
    JointBinding(PhysicsWorld& world, Joint& joint, BodyBinding& a, BodyBinding* b);
    ~JointBinding();
    JointBinding(const JointBinding&) = delete;
    JointBinding& operator=(const JointBinding&) = delete;

    PhysicsWorld& world;
    BodyBinding& a;
    /// Null for a joint to the world.
    BodyBinding* b;
    std::uint32_t frameVersionA;
    std::uint32_t frameVersionB;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool enableCollision = false;
    /// The body's rotation relative to the connected one's (or the world) when the joint formed.
    Quaternion startRelative;
};

}  // namespace Engine::detail
