/*
 * Keeps a Bullet world in step with the scene's colliders, rigid bodies and joints. The components
 * sit in lists ordered by instance id, colliders and bodies next to a copy of the settings last
 * applied, and own bindings to their Bullet counterparts. A step compares settings, takes over
 * moved transforms, rebuilds what changed, forms joints, runs Bullet once, then writes poses back
 * and updates the contacts. Colliders to remake are queued in rebinds_ and handled before Bullet
 * runs. Bullet objects lead back to the bindings through user pointers, which the pair filter and
 * the layer callback read.
 */
#include "engine/physics/detail/physics_world.h"

#include "base/assert.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::detail {
namespace {

// Bullet treats a mass of zero as a static body, so a smaller mass is raised to this.
constexpr float MinimumMass = 1.0e-7f;

const ObjectTag* TagOf(const btCollisionObject* object) noexcept {
    return static_cast<const ObjectTag*>(object->getUserPointer());
}

/// Whether the two colliders' layers collide. Shapes without a binding (Bullet used directly, as in
/// the benchmark) always do.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ColliderBinding*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderBinding*>(shape1->getUserPointer());
    return a == nullptr || b == nullptr || a->world.layers().Collide(a->layer, b->layer);
}

template <class T>
void InsertByCreation(std::vector<T*>& list, T* item) {
    const auto place = std::lower_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->instanceId() < b->instanceId();
    });
    list.insert(place, item);
}

/// Where `component`'s entry is in `list` (kept in creation order), or goes.
template <class Entry>
typename std::vector<Entry>::iterator FindEntry(std::vector<Entry>& list, const Object& component) {
    // For a component not in the list this is the place to insert it, possibly end() or another
    // component's entry, so code that needs the entry itself must know it is there or compare.
    return std::lower_bound(list.begin(), list.end(), component.instanceId(),
                            [](const Entry& entry, int id) { return entry.id() < id; });
}

// Does nothing when item is absent, as for a body removed before WriteBack has taken it into
// writeOrder_.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (Ref<Transform> parent = transform.parent(); parent; parent = parent->parent()) {
        ++depth;
    }
    return depth;
}

// Sets the interpolation pose too, because Bullet derives a kinematic body's velocity from the
// difference between the two poses; with both equal the jump itself adds none. The forced activate
// wakes a sleeping body, which WriteBack would skip.
void Teleport(btRigidBody& rigid, const btTransform& pose) {
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.activate(true);
}

/// Asks for the cache lines of the first 128 bytes of `object`, which a loop is about to read: a
/// component's fields follow the engine object's header.
void Prefetch(const void* object) noexcept {
    constexpr std::ptrdiff_t Line = 64;
    const auto* bytes = static_cast<const char*>(object);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + Line);
    // Asks for byte 127: an object not aligned to a line spreads its first 128 bytes over three
    // lines.
    __builtin_prefetch(bytes + 2 * Line - 1);
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

/// The rotation turning `from` into `to`, as axis times angle (radians), the short way round.
Vector3 RotationVector(Quaternion from, Quaternion to) {
    // from * delta equals to, so the resulting axis is in from's own frame, as ApplyDrives needs.
    Quaternion delta = Quaternion::Inverse(from) * to;
    // A quaternion and its negative are the same rotation, and a negative w means more than half a
    // turn. 270 degrees about x has x 0.707 and w -0.707; negated, it comes out as -90 degrees,
    // about -1.571 on x.
    if (delta.w < 0.0f) {
        delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    }
    const float sinHalf = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    if (sinHalf < 1.0e-6f) {
        return {};
    }
    const float angle = 2.0f * std::atan2(sinHalf, delta.w);
    return Vector3(delta.x, delta.y, delta.z) * (angle / sinHalf);
}

// Shortens without turning: (3, 4, 0) with a maximum of 2 is scaled by 0.4 to (1.2, 1.6, 0).
Vector3 ClampLength(Vector3 v, float maximum) {
    const float length = v.Magnitude();
    return length > maximum && length > 0.0f ? v * (maximum / length) : v;
}

}  // namespace

// Bullet asks this when a pair is about to enter the pair cache and does not ask again for a
// stored pair, so a change of anything read here must be followed by RefreshPairs.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a == nullptr || b == nullptr) {
        return true;
    }
    if (a->body == nullptr && b->body == nullptr) {
        return false;  // two static colliders never move into each other
    }
    if (a->body == b->body) {
        return false;  // the parts of one body
    }
    // A compound's children are sorted by layer one by one (ChildShapesMayTouch).
    const ColliderBinding* soleA =
        SoleCollider(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ColliderBinding* soleB =
        SoleCollider(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (soleA != nullptr && soleB != nullptr && !layers_.Collide(soleA->layer, soleB->layer)) {
        return false;
    }
    // Tested before the dynamic rule so that a kinematic body still meets a trigger; as solids, a
    // kinematic body and a static collider make no pair.
    const bool trigger = (a->collider != nullptr && a->collider->isTrigger) ||
                         (b->collider != nullptr && b->collider->isTrigger);
    if (trigger) {
        return true;  // a body is on one side: it reports
    }
    // Solid pairs matter only when a dynamic body can be pushed (and then report).
    return (a->body != nullptr && a->body->dynamic()) || (b->body != nullptr && b->body->dynamic());
}

PhysicsWorld::PhysicsWorld()
    : filter_(layers_),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
      gravity_(0.0f, -9.81f, 0.0f),
      movedKinds_(BehaviourKinds::Of<Rigidbody, Collider>()) {
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // Static objects' boxes are updated when they move (SyncColliders), not every step.
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(ToBullet(gravity_));
    // These callbacks are global to the process, not to this world. The function keeps no state
    // and finds the world through the binding, so several worlds can install the same one.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

PhysicsWorld::~PhysicsWorld() {
    // Every component left when its object went (the engine resets after destroying everything).
    ZELTO_ASSERT(colliders_.empty() && bodies_.empty() && joints_.empty(),
                 "the physics world is destroyed while colliders, bodies or joints are still in it");
}

// Climbs from the collider's own object to the root and returns the first body that has a binding,
// or null for a static collider. Bodies without a binding are passed over; RemoveBody depends on
// that to hand colliders to the next body up.
BodyBinding* PhysicsWorld::NearestBody(const Collider& collider) {
    for (Ref<SceneObject> object = collider.sceneObject(); object;) {
        for (const Ref<Rigidbody>& body : object->GetBehaviours<Rigidbody>()) {
            if (body->binding_ != nullptr) {
                return body->binding_.get();
            }
        }
        const Ref<Transform> parent = object->transform()->parent();
        object = parent ? parent->sceneObject() : Ref<SceneObject>();
    }
    return nullptr;
}

// Also remakes an existing binding. The collider's entry must already be in colliders_, because
// the settings used are copied there for SyncSettings to compare.
void PhysicsWorld::Bind(Collider& collider) {
    // A plain assignment would build the new binding while the old one still existed; the reset
    // makes the old one leave first.
    collider.binding_.reset();
    collider.binding_ = std::make_unique<ColliderBinding>(*this, collider, NearestBody(collider));
    ColliderEntry& entry = *EntryOf(collider);
    entry.shapeSettings = collider.shapeSettings();
    entry.isTrigger = collider.isTrigger;
}

int PhysicsWorld::ColliderEntry::id() const noexcept {
    return collider->instanceId();
}

int PhysicsWorld::BodyEntry::id() const noexcept {
    return body->instanceId();
}

std::vector<PhysicsWorld::ColliderEntry>::iterator PhysicsWorld::EntryOf(const Collider& collider) {
    return FindEntry(colliders_, collider);
}

std::vector<PhysicsWorld::BodyEntry>::iterator PhysicsWorld::EntryOf(const Rigidbody& body) {
    return FindEntry(bodies_, body);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // The entry goes in first because Bind looks it up and writes to it.
    colliders_.insert(EntryOf(collider), ColliderEntry{&collider, {}, false});
    Bind(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    contacts_.Keep(collider);
    collider.binding_.reset();
    colliders_.erase(EntryOf(collider));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    // The entry comes first because ApplySettings asserts that a body has one.
    bodies_.insert(EntryOf(body), BodyEntry{&body, {}});
    writeOrderStale_ = true;
    body.binding_ = std::make_unique<BodyBinding>(*this, body);
    // The colliders below now move with it (down to a nearer body).
    for (const Ref<Collider>& collider : body.sceneObject()->GetBehavioursInChildren<Collider>()) {
        if (collider->binding_ != nullptr && NearestBody(*collider) != collider->binding_->body) {
            Bind(*collider);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyBinding* binding = body.binding_.get();
    // Joints go first, as they refer to this binding. They stay in joints_, and SyncJoints decides
    // in the next step whether they can form again.
    for (Joint* joint : joints_) {
        if (joint->binding_ != nullptr && (&joint->binding_->a == binding || joint->binding_->b == binding)) {
            Unform(*joint);
        }
    }
    body.velocity_ = FromBullet(binding->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBullet(binding->rigid->getAngularVelocity());
    // With binding_ null, NearestBody no longer finds this body. The moved binding lives to the
    // end of the function, since the colliders' old bindings still point to it.
    const std::unique_ptr<BodyBinding> leaving = std::move(body.binding_);
    // Collected first because Bind destroys the ColliderBinding objects that the two lists point
    // to.
    std::vector<Collider*> attached;
    for (const ColliderBinding* collider : leaving->solids) {
        attached.push_back(&collider->collider);
    }
    for (const ColliderBinding* collider : leaving->triggers) {
        attached.push_back(&collider->collider);
    }
    for (Collider* collider : attached) {
        Bind(*collider);
    }
    bodies_.erase(EntryOf(body));
    Erase(writeOrder_, leaving->rigid.get());
}

void PhysicsWorld::AddJoint(Joint& joint) {
    // Only lists the joint; SyncJoints forms it in a step once its bodies are in the world.
    InsertByCreation(joints_, &joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    Unform(joint);
    Erase(joints_, &joint);
}

void PhysicsWorld::Unform(Joint& joint) {
    joint.binding_.reset();
}

void PhysicsWorld::RefreshLayer(SceneObject& object) {
    for (const Ref<Collider>& collider : object.GetBehaviours<Collider>()) {
        ColliderBinding* binding = collider->binding_.get();
        if (binding == nullptr || binding->layer == object.layer()) {
            continue;
        }
        // Set before the refresh, because the pair filter reads this copy. A collider without an
        // object of its own is refreshed through its body's rigid body.
        binding->layer = object.layer();
        RefreshPairs(binding->object != nullptr ? *binding->object : *binding->body->rigid);
    }
}

// Bullet's refresh removes the proxy and creates it again, which drops the stored pairs and puts
// new ones to the filter. An object without a proxy has no pairs to renew.
void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle() != nullptr) {
        world_.refreshBroadphaseProxy(&object);
    }
}

void PhysicsWorld::RefreshAllPairs() {
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        RefreshPairs(*objects[i]);
    }
}

// Wakes what touched the object at the last step: a box asleep on a static floor would otherwise
// hang in the air when the floor moves away. Each call goes through all manifolds.
void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) {
            continue;
        }
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if (body0 == &object) {
            const_cast<btCollisionObject*>(body1)->activate();
        } else if (body1 == &object) {
            const_cast<btCollisionObject*>(body0)->activate();
        }
    }
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    // Bullet's world setting can also reach bodies that should have no gravity, so ApplySettings
    // then runs for each body to choose by useGravity and isKinematic again. It also wakes
    // sleeping dynamic bodies.
    world_.setGravity(ToBullet(gravity));
    for (const BodyEntry& entry : bodies_) {
        ApplySettings(*entry.body->binding_);
    }
}

// Finds the centre of mass, principal axes and inertia from the solid parts, shifts the compound's
// children so that this centre is the rigid body's origin, and ends by applying all settings.
// Needed after a change of mass, centre or solid parts. Child i of the compound must belong to
// solids[i].
void PhysicsWorld::UpdateMass(BodyBinding& body) {
    // Read with the old centre frame and put back below with the new one, so the object stays
    // where it is when its centre moves.
    const btTransform objectPose = body.ObjectPose();
    const int count = static_cast<int>(body.solids.size());
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(1.0f, 1.0f, 1.0f);
    const float mass = std::max(body.body.mass, MinimumMass);
    if (count == 1) {
        // One part: its centre and axes are the body's.
        principal = body.solids.front()->relative;
        body.solids.front()->shape->calculateLocalInertia(mass, inertia);
    } else if (count > 1) {
        std::vector<btScalar> masses(static_cast<std::size_t>(count));
        float total = 0.0f;
        for (const ColliderBinding* solid : body.solids) {
            total += solid->Volume();
        }
        // Mass 6 over volumes 1 and 2 gives 2 and 4. The children go back to object space first,
        // because the principal axes are computed from their transforms.
        for (int i = 0; i < count; ++i) {
            // Parts share the mass by volume (even shares when every part is flat).
            masses[i] =
                total > 0.0f ? mass * body.solids[i]->Volume() / total : mass / static_cast<float>(count);
            body.compound.updateChildTransform(i, body.solids[i]->relative, false);
        }
        body.compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    }
    if (!body.body.automaticCenterOfMass) {
        principal.setOrigin(ToBullet(body.body.centerOfMass));
    }
    // Two equal parts at (0, 0, 0) and (0, 2, 0) have their centre at (0, 1, 0), so the children
    // end at (0, -1, 0) and (0, 1, 0). A single part with an automatic centre ends at the
    // identity, which is why its shape can be used without the compound.
    const btTransform toBody = principal.inverse();
    for (int i = 0; i < count; ++i) {
        body.compound.updateChildTransform(i, toBody * body.solids[i]->relative, i == count - 1);
    }
    body.compound.recalculateLocalAabb();
    // A body of one part centred on its centre of mass collides as that part, which Bullet handles
    // faster than a compound of one.
    btCollisionShape* shape = count == 1 && body.body.automaticCenterOfMass
                                  ? body.solids.front()->shape.get()
                                  : static_cast<btCollisionShape*>(&body.compound);
    // Compared before the new shape is set. Bullet keeps a collision algorithm for each pair,
    // chosen by shape type, so a swap between part and compound needs fresh pairs at the end.
    const bool reshaped = body.rigid->getCollisionShape() != shape;
    body.rigid->setCollisionShape(shape);
    body.sole = shape != &body.compound ? body.solids.front() : nullptr;
    body.comFrame = principal;
    body.comAtOrigin = principal.getOrigin() == btVector3(0.0f, 0.0f, 0.0f) &&
                       principal.getRotation() == btQuaternion::getIdentity();
    // SyncJoints compares this number and remakes the joints whose frames were built on the old
    // centre.
    ++body.frameVersion;
    // Kept because ApplySettings hands it to Bullet again later, when only other settings change.
    body.inertia = inertia;
    const btTransform pose = body.BodyPose(objectPose);
    body.rigid->setWorldTransform(pose);
    body.rigid->setInterpolationWorldTransform(pose);
    ApplySettings(body);
    if (reshaped) {
        RefreshPairs(*body.rigid);
    }
}

// Pushes the settings to Bullet without computing centre or inertia again; a changed mass or
// centre must go through UpdateMass, which ends here.
void PhysicsWorld::ApplySettings(BodyBinding& body) {
    const Rigidbody& settings = body.body;
    btRigidBody& rigid = *body.rigid;
    // Taken before body.kinematic is overwritten. The pairs are refreshed at the end because the
    // filter's answer depends on dynamic().
    const bool kinematicChanged = body.kinematic != settings.isKinematic;
    body.mass = settings.mass;
    body.kinematic = settings.isKinematic;
    const auto entry = EntryOf(settings);
    ZELTO_ASSERT(entry != bodies_.end() && entry->body == &settings, "a body outside the world's list");
    entry->applied = {settings.mass,
                      settings.centerOfMass,
                      settings.isKinematic,
                      settings.useGravity,
                      settings.automaticCenterOfMass,
                      static_cast<std::uint8_t>(settings.constraints),
                      static_cast<std::uint8_t>(settings.collisionDetectionMode)};
    if (body.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // setMassProps marks a massless body static; a kinematic one must stay among the moving ones.
        rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must stay active, because PrepareBodies and WriteBack skip inactive
        // ones.
        rigid.setActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setMassProps(std::max(settings.mass, MinimumMass), body.inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // setActivationState does not leave DISABLE_DEACTIVATION, so the state must be forced, or
        // a formerly kinematic body could never sleep.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) {
            rigid.forceActivationState(ACTIVE_TAG);
        }
        rigid.activate(true);
    }
    rigid.updateInertiaTensor();
    rigid.setGravity(settings.useGravity && !body.kinematic ? ToBullet(gravity_)
                                                            : btVector3(0.0f, 0.0f, 0.0f));
    const auto free = [&settings](RigidbodyConstraints axis) {
        return HasConstraints(settings.constraints, axis) ? 0.0f : 1.0f;
    };
    rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    if (body.dynamic() && settings.collisionDetectionMode != CollisionDetectionMode::Discrete) {
        // Sweep when a step moves the body by more than half its thinnest part.
        btVector3 low;
        btVector3 high;
        rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        // Half extents 0.5, 0.1 and 0.5 give a thinnest of 0.1, a threshold of 0.05 and a swept
        // radius of 0.09. The floor keeps a flat shape from getting a threshold of 0, which turns
        // sweeping off.
        const float thinnest = std::max(std::min({half.x(), half.y(), half.z()}), 1.0e-3f);
        rigid.setCcdMotionThreshold(thinnest * 0.5f);
        rigid.setCcdSweptSphereRadius(thinnest * 0.9f);
    } else {
        rigid.setCcdMotionThreshold(0.0f);
    }
    MarkForContacts(rigid, body.sole, false, &body);
    for (ColliderBinding* trigger : body.triggers) {
        MarkForContacts(*trigger->object, trigger, true, &body);
    }
    if (kinematicChanged) {
        RefreshPairs(rigid);
        for (ColliderBinding* trigger : body.triggers) {
            RefreshPairs(*trigger->object);
        }
    }
}

// A body's triggers are collision objects of their own, which Bullet does not move along with the
// rigid body. Each is placed from the object's pose and its box updated at once, so the broadphase
// finds it there.
void PhysicsWorld::PlaceTriggers(const BodyBinding& body) {
    if (body.triggers.empty()) {
        return;
    }
    const btTransform pose = body.ObjectPose();
    for (ColliderBinding* trigger : body.triggers) {
        trigger->object->setWorldTransform(pose * trigger->relative);
        world_.updateSingleAabb(trigger->object.get());
    }
}

void PhysicsWorld::SyncBodySettings(const Rigidbody& body) {
    const auto entry = EntryOf(body);
    ZELTO_ASSERT(entry != bodies_.end() && entry->body == &body, "a body outside the world's list");
    SyncBodyEntry(*entry);
}

void PhysicsWorld::SyncBodyEntry(const BodyEntry& entry) {
    const BodySettings& applied = entry.applied;
    const Rigidbody& body = *entry.body;
    const bool massChanged = applied.mass != body.mass ||
                             applied.automaticCenterOfMass != body.automaticCenterOfMass ||
                             (!body.automaticCenterOfMass && applied.centerOfMass != body.centerOfMass);
    if (!massChanged && applied.isKinematic == body.isKinematic && applied.useGravity == body.useGravity &&
        applied.constraints == static_cast<std::uint8_t>(body.constraints) &&
        applied.detectionMode == static_cast<std::uint8_t>(body.collisionDetectionMode)) {
        return;
    }
    BodyBinding& binding = *body.binding_;
    // binding.kinematic is still the applied value, body.isKinematic the wanted one. The teleport
    // must precede UpdateMass, which takes the object's pose from the rigid body.
    if (binding.kinematic && !body.isKinematic && (binding.movePosition || binding.moveRotation)) {
        // Switched to dynamic: the pending kinematic target comes first.
        Teleport(*binding.rigid, binding.BodyPose(binding.PoseAfterMoves()));
        binding.movePosition.reset();
        binding.moveRotation.reset();
        binding.movedThisStep = true;
    }
    if (massChanged) {
        UpdateMass(binding);
    } else {
        ApplySettings(binding);
    }
}

void PhysicsWorld::SyncSettings() {
    // Each component is in memory of its own: reading the next ones ahead lets the reads overlap.
    constexpr std::size_t Ahead = 8;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i + Ahead < bodies_.size()) {
            Prefetch(bodies_[i + Ahead].body);
        }
        SyncBodyEntry(bodies_[i]);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (i + Ahead < colliders_.size()) {
            Prefetch(colliders_[i + Ahead].collider);
        }
        // Colliders are only queued here: SyncColliders binds them once the moves are known, so
        // one that both changed and moved is made once.
        const ColliderEntry& entry = colliders_[i];
        if (entry.collider->isTrigger != entry.isTrigger ||
            entry.collider->shapeSettings() != entry.shapeSettings) {
            rebinds_.push_back(entry.collider);
        }
    }
}

// Hands the pose of each moved body to Bullet and leaves moved colliders to SyncColliders.
// WriteBack marks its own writes as seen, so they do not come back here as moves.
void PhysicsWorld::SyncMoves() {
    const std::vector<Ref<Transform>> moved = moved_.TakeChanged();
    if (moved.empty()) {
        return;
    }
    for (const Ref<Transform>& transform : moved) {
        for (const Ref<Behaviour>& behaviour : transform->sceneObject()->GetBehaviours<Behaviour>()) {
            const std::size_t kind = movedKinds_.KindOf(*behaviour);
            if (kind == MovedBody) {
                if (auto* body = static_cast<Rigidbody*>(behaviour.Get()); body->binding_) {
                    movedBodies_.push_back(body);
                }
            } else if (kind == MovedCollider) {
                if (auto* collider = static_cast<Collider*>(behaviour.Get());
                    collider->binding_ && !collider->binding_->onBodyObject) {
                    movedColliders_.push_back(collider);
                }
            }
        }
    }
    const auto byCreation = [](const Object* a, const Object* b) {
        return a->instanceId() < b->instanceId();
    };
    // Sorted by instance id, so the order of work does not depend on the order in which changes
    // were reported.
    std::sort(movedBodies_.begin(), movedBodies_.end(), byCreation);
    std::sort(movedColliders_.begin(), movedColliders_.end(), byCreation);

    for (Rigidbody* body : movedBodies_) {
        BodyBinding& binding = *body->binding_;
        const Transform& transform = *binding.transform;
        // The colliders on the body's own object move with it; only a new scale remakes them.
        const btVector3 scale = ToBullet(transform.lossyScale());
        for (const auto* parts : {&binding.solids, &binding.triggers}) {
            for (ColliderBinding* collider : *parts) {
                if (collider->onBodyObject && collider->scale != scale &&
                    std::find(rebinds_.begin(), rebinds_.end(), &collider->collider) == rebinds_.end()) {
                    rebinds_.push_back(&collider->collider);
                }
            }
        }
        // A new parent, or one of its ancestors under a new parent, may put it below another body.
        if (DepthOf(transform) != binding.depth) {
            writeOrderStale_ = true;
        }
        const btTransform pose = binding.BodyPose(ToBullet(transform.position(), transform.rotation()));
        if (binding.kinematic) {
            // A motion: Bullet derives the body's velocity from where it was, so contacts see it move.
            binding.rigid->setWorldTransform(pose);
        } else {
            Teleport(*binding.rigid, pose);
        }
    }
    movedBodies_.clear();
}

void PhysicsWorld::SyncColliders() {
    std::vector<BodyBinding*> reshaped;
    for (Collider* collider : movedColliders_) {
        ColliderBinding& binding = *collider->binding_;
        if (std::find(rebinds_.begin(), rebinds_.end(), collider) != rebinds_.end()) {
            continue;  // made again below, where it is now
        }
        const Transform& transform = *binding.transform;
        // Moved: maybe under another body, maybe to another scale.
        if (NearestBody(*collider) != binding.body || ToBullet(transform.lossyScale()) != binding.scale) {
            rebinds_.push_back(collider);
            continue;
        }
        if (binding.body == nullptr) {
            // A static collider has its own collision object. Without the box update the
            // broadphase would keep it at the old place.
            binding.object->setWorldTransform(binding.WorldPose());
            world_.updateSingleAabb(binding.object.get());
            WakeTouching(*binding.object);
            continue;
        }
        const btTransform relative = binding.RelativePose(*binding.body);
        // Equal when the collider moved along with its body, and then there is nothing to do. A
        // trigger needs only the stored pose, which PlaceTriggers reads.
        if (!SamePose(relative, binding.relative)) {
            binding.relative = relative;
            if (!binding.isTrigger &&
                std::find(reshaped.begin(), reshaped.end(), binding.body) == reshaped.end()) {
                reshaped.push_back(binding.body);
            }
        }
    }
    movedColliders_.clear();
    for (Collider* collider : rebinds_) {
        Bind(*collider);
    }
    rebinds_.clear();
    // Done after the rebinding, so the lists of parts are final. The pairs are refreshed here
    // because UpdateMass does so only when the shape object changes, not when a compound's
    // children move.
    for (BodyBinding* body : reshaped) {
        UpdateMass(*body);
        RefreshPairs(*body->rigid);
    }
}

// Drops joints whose bodies, centre frames or enableCollision changed, and forms those that can be
// formed. Must follow SyncColliders, where UpdateMass can still raise a frameVersion.
void PhysicsWorld::SyncJoints() {
    for (Joint* joint : joints_) {
        BodyBinding* a = nullptr;
        for (const Ref<Rigidbody>& body : joint->sceneObject()->GetBehaviours<Rigidbody>()) {
            if (body->binding_ != nullptr) {
                a = body->binding_.get();
                break;
            }
        }
        BodyBinding* b = nullptr;
        bool formable = a != nullptr;
        // An unset connectedBody leaves b null and ties the joint to the world. A body that is
        // gone still has a pointer but tests false, so its joint does not turn into one with the
        // world.
        if (joint->connectedBody.Get() != nullptr) {
            if (joint->connectedBody && joint->connectedBody->binding_ != nullptr) {
                b = joint->connectedBody->binding_.get();
            } else {
                formable = false;  // the connected body is not in the world (or is gone)
            }
        }
        formable = formable && a != b;
        const JointBinding* formed = joint->binding_.get();
        // !formable is tested first, so a is not null in the tests after it.
        if (formed != nullptr &&
            (!formable || &formed->a != a || formed->b != b || formed->frameVersionA != a->frameVersion ||
             (b != nullptr && formed->frameVersionB != b->frameVersion) ||
             formed->enableCollision != joint->enableCollision)) {
            Unform(*joint);
        }
        if (joint->binding_ == nullptr && formable) {
            joint->binding_ = std::make_unique<JointBinding>(*this, *joint, *a, b);
        }
        if (joint->binding_ != nullptr) {
            // Set in each step, so edited limits take effect without forming the joint again.
            joint->SetLimits(*joint->binding_->constraint);
        }
    }
}

// Carries out pending moves, applies drag and records velocities just before Bullet runs. Comes
// after ApplyDrives, which can wake bodies that this loop would otherwise skip.
void PhysicsWorld::PrepareBodies(float seconds) {
    // Every body is among Bullet's moving ones (BodyBinding). A pending move woke its body.
    btAlignedObjectArray<btRigidBody*>& rigids = world_.getNonStaticRigidBodies();
    for (int i = 0; i < rigids.size(); ++i) {
        btRigidBody& rigid = *rigids[i];
        if (!rigid.isActive()) {
            continue;
        }
        BodyBinding& binding = *TagOf(&rigid)->body;
        if (binding.movePosition || binding.moveRotation) {
            const btTransform pose = binding.PoseAfterMoves();
            binding.movePosition.reset();
            binding.moveRotation.reset();
            binding.movedThisStep = true;
            if (binding.kinematic) {
                rigid.setWorldTransform(binding.BodyPose(pose));
            } else {
                Teleport(rigid, binding.BodyPose(pose));
            }
        }
        if (binding.kinematic) {
            // Placed before the step, so contacts see the triggers at the target. A dynamic body's
            // triggers follow in WriteBack, once its new pose is known.
            PlaceTriggers(binding);
        } else {
            const Rigidbody& body = binding.body;
            // Drag 2 over 0.02 seconds scales the velocity by 1 / 1.04, about 0.96. For a positive
            // step the divisor is above 1, so drag slows a body but cannot reverse it.
            if (body.drag > 0.0f) {
                rigid.setLinearVelocity(rigid.getLinearVelocity() * (1.0f / (1.0f + seconds * body.drag)));
            }
            if (body.angularDrag > 0.0f) {
                rigid.setAngularVelocity(rigid.getAngularVelocity() *
                                         (1.0f / (1.0f + seconds * body.angularDrag)));
            }
        }
        // Taken after drag but before this step's gravity and impulses. velocityStep tells which
        // step the value is from, as a sleeping body keeps an old one.
        binding.velocityBeforeStep = rigid.getLinearVelocity();
        binding.velocityStep = steps_;
    }
}

// Adds spring and damper torques towards the target, which the following stepSimulation uses. With
// an identity targetRotation the target is startRelative.
void PhysicsWorld::ApplyDrives() {
    for (Joint* joint : joints_) {
        const auto* configurable = dynamic_cast<const ConfigurableJoint*>(joint);
        JointBinding* formed = joint->binding_.get();
        if (configurable == nullptr || formed == nullptr) {
            continue;
        }
        const Quaternion rotationA = FromBullet(formed->a.ObjectPose().getRotation());
        const Quaternion rotationB =
            formed->b != nullptr ? FromBullet(formed->b->ObjectPose().getRotation()) : Quaternion::identity;
        const Quaternion relative = Quaternion::Inverse(rotationB) * rotationA;
        const Quaternion target = formed->startRelative * Quaternion::Inverse(configurable->targetRotation);
        // Both in the joint body's own frame.
        const Vector3 offTarget = RotationVector(relative, target);
        btVector3 spin = formed->a.rigid->getAngularVelocity();
        if (formed->b != nullptr) {
            spin -= formed->b->rigid->getAngularVelocity();
        }
        const Vector3 spinLocal = Quaternion::Inverse(rotationA) * FromBullet(spin);
        const JointDrive& x = configurable->angularXDrive;
        const JointDrive& yz = configurable->angularYZDrive;
        // Spring 10 at 0.5 radians off target gives 5, damper 1 at 2 radians per second takes off
        // 2, and a maximumForce of 2 cuts the remaining 3 to 2. maximumForce must not be negative,
        // since std::clamp needs its low bound not above its high one.
        const float torqueX = std::clamp(x.positionSpring * offTarget.x - x.positionDamper * spinLocal.x,
                                         -x.maximumForce, x.maximumForce);
        // Y and z are limited together by the length of their vector, not one by one.
        const Vector3 torqueYZ = ClampLength(Vector3(0.0f, offTarget.y, offTarget.z) * yz.positionSpring -
                                                 Vector3(0.0f, spinLocal.y, spinLocal.z) * yz.positionDamper,
                                             yz.maximumForce);
        const Vector3 torque = rotationA * Vector3(torqueX, torqueYZ.y, torqueYZ.z);
        // Skipping a zero torque lets the bodies of a joint without an active drive fall asleep.
        if (torque.SqrMagnitude() == 0.0f) {
            continue;
        }
        formed->a.rigid->applyTorque(ToBullet(torque));
        formed->a.rigid->activate();
        if (formed->b != nullptr) {
            formed->b->rigid->applyTorque(-ToBullet(torque));
            formed->b->rigid->activate();
        }
    }
}

// Pulls the joint's own body back when the step left the anchors further apart than the tolerance.
// Runs before WriteBack, so that the transforms receive the corrected pose. A negative tolerance
// turns it off, and the connected body is not moved.
void PhysicsWorld::ProjectJoints() {
    for (Joint* joint : joints_) {
        JointBinding* formed = joint->binding_.get();
        const float tolerance = joint->projectionTolerance();
        if (formed == nullptr || tolerance < 0.0f || formed->a.kinematic) {
            continue;
        }
        btGeneric6DofSpring2Constraint& constraint = *formed->constraint;
        const btVector3 anchorA =
            formed->a.rigid->getWorldTransform() * constraint.getFrameOffsetA().getOrigin();
        // The constraint is asked for the second body because formed->b is null for a joint to the
        // world.
        const btVector3 anchorB =
            constraint.getRigidBodyB().getWorldTransform() * constraint.getFrameOffsetB().getOrigin();
        const btVector3 gap = anchorB - anchorA;
        const float distance = gap.length();
        if (distance <= tolerance) {
            continue;
        }
        btTransform pose = formed->a.rigid->getWorldTransform();
        // A distance of 0.5 with a tolerance of 0.1 moves the body by 0.8 of the gap, or 0.4, and
        // leaves 0.1. The distance is above a tolerance of at least 0, so the division is defined.
        pose.setOrigin(pose.getOrigin() + gap * (1.0f - tolerance / distance));
        formed->a.rigid->setWorldTransform(pose);
        formed->a.rigid->setInterpolationWorldTransform(pose);
    }
}

void PhysicsWorld::WriteBack() {
    if (writeOrderStale_) {
        // Parents first, so that a child's world pose is not moved by its parent's write.
        std::vector<std::pair<int, btRigidBody*>> ranked;
        for (const BodyEntry& entry : bodies_) {
            BodyBinding& binding = *entry.body->binding_;
            binding.depth = DepthOf(*binding.transform);
            ranked.emplace_back(binding.depth, binding.rigid.get());
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        writeOrder_.clear();
        for (const auto& [depth, rigid] : ranked) {
            writeOrder_.push_back(rigid);
        }
        writeOrderStale_ = false;
    }
    for (btRigidBody* rigid : writeOrder_) {
        // A body moved by MovePosition was woken by it, and no step puts a body to sleep at once.
        if (!rigid->isActive()) {
            continue;
        }
        BodyBinding& binding = *TagOf(rigid)->body;
        // A kinematic body takes its pose from the transform, so it is written back only after a
        // pending move.
        if (binding.kinematic && !binding.movedThisStep) {
            continue;
        }
        binding.movedThisStep = false;
        const btTransform pose = binding.ObjectPose();
        Transform& transform = *binding.transform;
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // The body and its colliders moved with it: nothing for the next step to take from them. What
        // else moved below it (another body) is still heard of.
        moved_.MarkSeen(transform);
        for (const auto* parts : {&binding.solids, &binding.triggers}) {
            for (ColliderBinding* collider : *parts) {
                if (!collider->onBodyObject) {
                    moved_.MarkSeen(*collider->transform);
                }
            }
        }
        if (!binding.kinematic) {
            PlaceTriggers(binding);
        }
    }
}

void PhysicsWorld::StartBroadphaseAfresh() {
    // Bullet's own reset, which does nothing while a proxy is left.
    broadphase_.resetPool(&dispatcher_);
}

// Settings and moves come first and queue colliders, SyncColliders settles the bodies' shapes and
// centres, joints form on those centres, and drives and drag act on the result. In another order
// joints could be built on frames that change before Bullet runs.
void PhysicsWorld::Step(float seconds) {
    ZELTO_ASSERT(!stepping_, "a physics step from inside a physics step or its contact reports");
    struct Guard {
        bool& flag;
        explicit Guard(bool& flag) : flag(flag) { flag = true; }
        ~Guard() { flag = false; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard(stepping_);
    ++steps_;

    SyncSettings();
    SyncMoves();
    SyncColliders();
    SyncJoints();
    ApplyDrives();
    PrepareBodies(seconds);
    // With zero substeps allowed, Bullet takes one step of exactly this length instead of
    // splitting the time into fixed parts.
    world_.stepSimulation(seconds, 0, seconds);
    ProjectJoints();
    WriteBack();
    // Comes last, so the transforms are already written when contacts are handled; the guard is
    // still set here.
    contacts_.Update(dispatcher_);
}

}  // namespace Engine::detail
