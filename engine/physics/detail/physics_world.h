#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/detail/bindings.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/layer_table.h"

#include <btBulletDynamicsCommon.h>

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

    /// One step of `seconds`: transforms and settings read, Bullet's step, poses written back, then
    /// the contact reports.
    void Step(float seconds);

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
    /// Moves a body's triggers to the body's pose.
    void PlaceTriggers(const BodyBinding& body);

  private:
    /// Makes (or remakes) the collider's binding in its place: static, a body's trigger, a body's child.
    void Bind(Collider& collider);
    void SyncBodies();
    void SyncColliders();
    /// A collider on its body's own object: a change of settings or scale is noted in rebinds_.
    void CheckOwnCollider(ColliderBinding& binding, std::uint64_t version);
    void SyncJoints();
    /// Pending moves, kinematic triggers placed, drag; notes the velocities before the step.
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

    Vector3 gravity_;
    /// Taking part, in creation order.
    std::vector<Collider*> colliders_;
    /// The colliders not on their body's own object (static ones, a body's children), which
    /// SyncColliders looks at; SyncBodies looks at the rest with their bodies.
    std::vector<Collider*> looseColliders_;
    /// Colliders SyncBodies found changed, made again in SyncColliders.
    std::vector<Collider*> rebinds_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    /// Bodies in the order their poses are written back: parents before children.
    std::vector<Rigidbody*> writeOrder_;
    bool writeOrderStale_ = false;
    ContactTracker contacts_;
    bool stepping_ = false;
};

}  // namespace Engine::detail
