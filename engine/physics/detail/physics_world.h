#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/detail/bindings.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/layer_table.h"
#include "engine/scene/behaviour_kinds.h"
#include "engine/scene/transform_watch.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace Engine::detail {

/// Decides in the broadphase which pairs of collision objects are looked at: only pairs that can
/// report a contact or push each other, on layers that collide.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const LayerTable& layers) noexcept : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  private:
    const LayerTable& layers_;
};

/// The physics world: Bullet's world and the components that take part in it, kept in creation order
/// (instance ids) so that every pass over them runs the same way for the same frames.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The reactions: a component starts or stops taking part.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// Takes the new layer of the object's colliders into account.
    void RefreshLayer(SceneObject& object);

    /// One step of `seconds`: settings and moved transforms read, Bullet's step, poses written back,
    /// then the contact reports.
    void Step(float seconds);
    /// When nothing is left in Bullet's broadphase, it starts as new: its passes go on from step to
    /// step (the tree's incremental optimisation, the clean-up of the pairs), and where they stand
    /// decides how the pairs of what comes next are found and ordered, and so how it moves.
    void StartBroadphaseAfresh();

    /// The body the collider would move with: the nearest body in the world on its object or above.
    [[nodiscard]] static BodyBinding* NearestBody(const Collider& collider);

    [[nodiscard]] btDiscreteDynamicsWorld& dynamics() noexcept { return world_; }
    [[nodiscard]] const btDiscreteDynamicsWorld& dynamics() const noexcept { return world_; }
    [[nodiscard]] LayerTable& layers() noexcept { return layers_; }
    [[nodiscard]] const LayerTable& layers() const noexcept { return layers_; }
    /// Makes the broadphase look at every pair again (after a change of the collision matrix).
    void RefreshAllPairs();
    /// Makes it look at the object's pairs again.
    void RefreshPairs(btCollisionObject& object);
    /// Wakes the bodies touching `object` (it moved or goes away).
    void WakeTouching(const btCollisionObject& object);

    /// The number of steps begun.
    [[nodiscard]] std::uint64_t steps() const noexcept { return steps_; }
    [[nodiscard]] Vector3 gravity() const noexcept { return gravity_; }
    void SetGravity(Vector3 gravity);
    bool autoSimulation = true;
    bool queriesHitTriggers = true;

    // Used by the bindings.
    /// Places the solid children in the compound, recomputes the centre of mass and the inertia, and
    /// keeps the object where it is.
    void UpdateMass(BodyBinding& body);
    /// Applies the body's settings (mass, kinematic, gravity, constraints, detection mode).
    void ApplySettings(BodyBinding& body);
    /// Applies the body's settings at once when its fields differ from those in force, as the next
    /// step would: a push or a velocity given right after a switch to dynamic must reach the body.
    void SyncBodySettings(const Rigidbody& body);
    /// Moves a body's triggers to the body's pose.
    void PlaceTriggers(const BodyBinding& body);
    /// A binding on `transform` starts or stops taking its moves: each Follow is ended by an Unfollow.
    void Follow(Transform& transform) { moved_.Watch(transform); }
    void Unfollow(Transform& transform) noexcept { moved_.Unwatch(transform); }
    /// The world has `transform` where it is now (a teleport placed the body already).
    void PoseSeen(Transform& transform) { moved_.MarkSeen(transform); }

  private:
    struct ColliderEntry;
    struct BodyEntry;
    /// Makes (or remakes) the collider's binding in its place: static, a body's trigger, a body's child.
    void Bind(Collider& collider);
    /// The component's entry in colliders_ or bodies_, or where it goes.
    [[nodiscard]] std::vector<ColliderEntry>::iterator EntryOf(const Collider& collider);
    [[nodiscard]] std::vector<BodyEntry>::iterator EntryOf(const Rigidbody& body);
    /// Bodies' settings (applied at once) and colliders' settings (noted in rebinds_): the fields are
    /// public, so every component is looked at.
    void SyncSettings();
    /// SyncBodySettings for one entry of bodies_.
    void SyncBodyEntry(const BodyEntry& entry);
    /// What the transforms that moved since the last step mean: bodies placed, colliders on their
    /// body's object whose scale changed noted in rebinds_, the other colliders in movedColliders_.
    void SyncMoves();
    /// Remakes the colliders in rebinds_, then follows the moved colliders.
    void SyncColliders();
    void SyncJoints();
    /// For the bodies awake: pending moves, kinematic triggers placed, drag, the velocities before the
    /// step noted. A sleeping body has none of these to do.
    void PrepareBodies(float seconds);
    void ApplyDrives();
    void ProjectJoints();
    void WriteBack();
    void Unform(Joint& joint);

    // Declared in this order so that the world goes first and the filter last.
    LayerTable layers_;
    PairFilter filter_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;

    // The components taking part, in creation order, each with the settings its binding was made
    // from: the fields are public, so before each step every component is compared with them. Kept
    // side by side here, the comparison reads each component once and no binding.
    struct ColliderEntry {
        Collider* collider = nullptr;
        std::array<float, 6> shapeSettings{};
        bool isTrigger = false;

        [[nodiscard]] int id() const noexcept;
    };
    /// A Rigidbody's settings as applied to its Bullet body.
    struct BodySettings {
        float mass = 0.0f;
        Vector3 centerOfMass;
        bool isKinematic = false;
        bool useGravity = true;
        bool automaticCenterOfMass = true;
        std::uint8_t constraints = 0;
        std::uint8_t detectionMode = 0;
    };
    struct BodyEntry {
        Rigidbody* body = nullptr;
        BodySettings applied;

        [[nodiscard]] int id() const noexcept;
    };

    Vector3 gravity_;
    std::vector<ColliderEntry> colliders_;
    std::vector<BodyEntry> bodies_;
    /// Colliders found changed before a step, made again in SyncColliders.
    std::vector<Collider*> rebinds_;
    /// Follows the transforms of the bindings, to hear which moved; what moved, in creation order.
    TransformWatch moved_;
    std::vector<Rigidbody*> movedBodies_;
    std::vector<Collider*> movedColliders_;
    /// Tells the bodies and colliders among a moved object's behaviours, in this order.
    BehaviourKinds movedKinds_;
    static constexpr std::size_t MovedBody = 0;
    static constexpr std::size_t MovedCollider = 1;
    std::vector<Joint*> joints_;
    /// The bodies in the order their poses are written back: parents before children. Their Bullet
    /// bodies, which the step has just read, so that a sleeping one costs a glance.
    std::vector<btRigidBody*> writeOrder_;
    bool writeOrderStale_ = false;
    std::uint64_t steps_ = 0;
    ContactTracker contacts_;
    bool stepping_ = false;
};

}  // namespace Engine::detail
