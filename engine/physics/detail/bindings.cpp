/*
 * Puts colliders, bodies and joints into the Bullet world when their bindings are constructed and
 * takes them out on destruction. A solid collider of a body becomes a child of the body's compound
 * shape, while a static collider or a trigger gets a collision object of its own. A body's binding
 * has to exist before those of its colliders and joints and outlive them, since their destructors
 * reach into it. User pointers lead back from Bullet: an object's to its ObjectTag, a shape's to
 * its ColliderBinding, which SoleCollider and ColliderOf follow.
 */
#include "engine/physics/detail/bindings.h"

#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <numbers>

namespace Engine::detail {
namespace {

/// The pose of a transform without its scale.
btTransform PoseOf(const Transform& transform) {
    return ToBullet(transform.position(), transform.rotation());
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    // std::remove only moves the kept pointers forward, in their old order; erase then cuts off
    // the tail. A value that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

ColliderBinding::ColliderBinding(PhysicsWorld& world, Collider& collider, BodyBinding* body)
    : world(world), collider(collider), transform(collider.transform().Get()), body(body) {
    scale = ToBullet(transform->lossyScale());
    shape = collider.MakeShape(transform->lossyScale());
    // A compound child has no collision object to carry a tag, so ColliderOf finds its collider
    // through the shape.
    shape->setUserPointer(this);
    isTrigger = collider.isTrigger;
    layer = collider.sceneObject()->layer();
    world.Follow(*transform);
    id = static_cast<std::uint32_t>(collider.instanceId());
    tag.collider = this;
    tag.body = body;
    onBodyObject = body != nullptr && body->transform == transform;
    if (body != nullptr) {
        relative = RelativePose(*body);
    }

    if (body != nullptr && !isTrigger) {
        // A solid part of the body: a child of its compound (UpdateMass places it).
        body->solids.push_back(this);
        // Appended to `solids` and the compound together, so a collider has the same index in
        // both; the destructor relies on it.
        body->compound.addChildShape(relative, shape.get());
        world.UpdateMass(*body);
        world.RefreshPairs(*body->rigid);
        // Bullet does not simulate a sleeping body, so it is woken to respond to its new shape and
        // mass.
        body->rigid->activate(true);
        return;
    }

    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setUserPointer(&tag);
    // With a body, only a trigger gets this far: it is kinematic because it is placed from the
    // body's pose, not moved by the solver.
    int flags =
        body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    MarkForContacts(*object, this, isTrigger, body);
    if (body != nullptr) {
        // Bullet skips a pair when neither object is active, so a trigger that fell asleep could
        // miss overlaps.
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setWorldTransform(body->ObjectPose() * relative);
        body->triggers.push_back(this);
    } else {
        object->setWorldTransform(WorldPose());
    }
    // Added last, because Bullet computes the broadphase bounds from the shape and pose it finds
    // now.
    world.dynamics().addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                        btBroadphaseProxy::AllFilter);
}

ColliderBinding::~ColliderBinding() {
    world.Unfollow(*transform);
    // Without an object of its own the collider is a compound child, so below this branch `body`
    // is not null.
    if (object != nullptr) {
        world.WakeTouching(*object);
        world.dynamics().removeCollisionObject(object.get());
        if (body != nullptr) {
            EraseValue(body->triggers, this);
        }
        return;
    }
    // Bullet moves the last child into the removed one's place; the list follows it.
    const auto found = std::find(body->solids.begin(), body->solids.end(), this);
    const int index = static_cast<int>(found - body->solids.begin());
    // With solids {A, B, C}, removing A (index 0) leaves the compound as {C, B}; copying the last
    // entry over A and popping the end gives the list the same order.
    body->compound.removeChildShapeByIndex(index);
    *found = body->solids.back();
    body->solids.pop_back();
    world.WakeTouching(*body->rigid);
    world.UpdateMass(*body);
    world.RefreshPairs(*body->rigid);
}

btTransform ColliderBinding::RelativePose(const BodyBinding& owner) const {
    if (transform == owner.transform) {
        // On the body's own object: exact, without going through the world and back.
        const Vector3 centre = Vector3::Scale(collider.localCenter(), transform->lossyScale());
        // The shared transform leaves no rotation between the two. A local centre of (0, 1, 0)
        // under a scale of (2, 3, 2) ends up at (0, 3, 0).
        return btTransform(btQuaternion::getIdentity(), ToBullet(centre));
    }
    // Neither pose holds a scale, so the result is a rigid offset: a body at x = 5 and a collider
    // at x = 7, both unrotated, give x = 2.
    return PoseOf(*owner.transform).inverse() * WorldPose();
}

btTransform ColliderBinding::WorldPose() const {
    // Only position and rotation go into the pose; the shape was already made for the world scale.
    return ToBullet(transform->TransformPoint(collider.localCenter()), transform->rotation());
}

float ColliderBinding::Volume() const {
    constexpr float Pi = std::numbers::pi_v<float>;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Half extents of 0.5, 1 and 1.5 give 8 * 0.75 = 6, the volume of a 1 x 2 x 3 box.
            const btVector3 half = static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin();
            return 8.0f * half.x() * half.y() * half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(*shape).getRadius();
            return 4.0f / 3.0f * Pi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*shape);
            const float r = capsule.getRadius();
            // The half height covers the cylinder alone, and the two caps make one full sphere:
            // radius 0.5 and half height 0.5 give about 0.785 + 0.524 = 1.309.
            return Pi * r * r * (2.0f * capsule.getHalfHeight()) + 4.0f / 3.0f * Pi * r * r * r;
        }
        default:
            return 0.0f;
    }
}

BodyBinding::BodyBinding(PhysicsWorld& world, Rigidbody& body)
    : world(world), body(body), transform(body.transform().Get()) {
    // Made dynamic (mass 1) so that Bullet lists it among its moving bodies; ApplySettings follows.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &compound, btVector3(1.0f, 1.0f, 1.0f));
    rigid = std::make_unique<btRigidBody>(info);
    tag.body = this;
    rigid->setUserPointer(&tag);
    // Gravity is set per body (useGravity), never by the world.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform pose = PoseOf(*transform);
    // There is no motion state to supply a starting pose, so Bullet began at the identity; both
    // transforms are set to agree.
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
    rigid->setLinearVelocity(ToBullet(body.velocity_));
    rigid->setAngularVelocity(ToBullet(body.angularVelocity_));
    world.Follow(*transform);
    // The gravity flag has to be set by now, as addRigidBody otherwise gives the body the world's
    // gravity.
    world.dynamics().addRigidBody(rigid.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    // The compound is still empty here; each solid collider that joins calls UpdateMass again.
    world.UpdateMass(*this);
}

// Each pending move replaces only its own half of the pose, so a lone MovePosition keeps the
// current rotation.
btTransform BodyBinding::PoseAfterMoves() const {
    btTransform pose = ObjectPose();
    if (movePosition) {
        pose.setOrigin(ToBullet(*movePosition));
    }
    if (moveRotation) {
        pose.setRotation(ToBullet(*moveRotation));
    }
    return pose;
}

// The noted velocity counts only for the current step: with velocityStep 41 and steps() 42 it is
// stale and the result is zero.
btVector3 BodyBinding::VelocityBeforeStep() const noexcept {
    // Not noted: the body slept when the step began, and Bullet keeps a sleeping body still.
    return velocityStep == world.steps() ? velocityBeforeStep : btVector3(0.0f, 0.0f, 0.0f);
}

BodyBinding::~BodyBinding() {
    world.Unfollow(*transform);
    world.WakeTouching(*rigid);
    // Taken out before the members go; `rigid` is then destroyed ahead of the compound it points
    // to, in reverse order of declaration.
    world.dynamics().removeRigidBody(rigid.get());
}

void MarkForContacts(btCollisionObject& object, const ColliderBinding* sole, bool trigger,
                     const BodyBinding* body) {
    object.setUserIndex(sole != nullptr ? static_cast<int>(sole->id) : -1);
    // A trigger on a dynamic body gets 1 | 2 | 4 = 7, a solid kinematic body 2, a static solid 0.
    // The flags are a snapshot, so they must be written again when the body's kind changes.
    object.setUserIndex2((trigger ? TriggerFlag : 0) | (body != nullptr ? BodyFlag : 0) |
                         (body != nullptr && body->dynamic() ? DynamicFlag : 0));
}

const ColliderBinding* SoleCollider(const btCollisionObject* object) noexcept {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (tag == nullptr || tag->collider != nullptr) {
        return tag != nullptr ? tag->collider : nullptr;
    }
    const btCollisionShape* shape = object->getCollisionShape();
    if (tag->body == nullptr || shape == &tag->body->compound) {
        return nullptr;
    }
    // A body that collides as neither its compound nor a tagged collider uses its single part's
    // shape directly.
    return static_cast<const ColliderBinding*>(shape->getUserPointer());
}

const ColliderBinding* ColliderOf(const btCollisionObject* object, int childIndex) noexcept {
    if (const ColliderBinding* sole = SoleCollider(object)) {
        return sole;
    }
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    // The index is checked because Bullet passes a negative one for contacts that involve no
    // compound child.
    if (tag == nullptr || tag->body == nullptr || childIndex < 0 ||
        childIndex >= tag->body->compound.getNumChildShapes()) {
        return nullptr;
    }
    return static_cast<const ColliderBinding*>(
        tag->body->compound.getChildShape(childIndex)->getUserPointer());
}

JointBinding::JointBinding(PhysicsWorld& world, Joint& joint, BodyBinding& a, BodyBinding* b)
    : world(world),
      a(a),
      b(b),
      frameVersionA(a.frameVersion),
      frameVersionB(b != nullptr ? b->frameVersion : 0) {
    const Transform& transform = *joint.transform();
    const btTransform anchor = ToBullet(transform.position(), transform.rotation() * joint.localAxes());
    btRigidBody& bodyB = b != nullptr ? *b->rigid : btTypedConstraint::getFixedBody();
    // Both frames are the same world anchor seen from each Bullet body, so the joint starts
    // without error. They depend on the centre of mass, which is why the frame versions are noted
    // above.
    const btTransform frameA = a.rigid->getWorldTransform().inverse() * anchor;
    const btTransform frameB = bodyB.getWorldTransform().inverse() * anchor;
    constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a.rigid, bodyB, frameA, frameB, RO_XYZ);
    joint.SetLimits(*constraint);
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    world.dynamics().addConstraint(constraint.get(), !joint.enableCollision);
    const Quaternion rotationA = FromBullet(a.ObjectPose().getRotation());
    const Quaternion rotationB =
        b != nullptr ? FromBullet(b->ObjectPose().getRotation()) : Quaternion::identity;
    // Taken from the object poses, so the principal axes in comFrame play no part. With A at 50
    // and B at 30 degrees about one axis, this is 20 degrees.
    startRelative = Quaternion::Inverse(rotationB) * rotationA;
    enableCollision = joint.enableCollision;
}

JointBinding::~JointBinding() {
    world.dynamics().removeConstraint(constraint.get());
    // A sleeping body would stay where the joint held it, so both sides are woken.
    a.rigid->activate(true);
    if (b != nullptr) {
        b->rigid->activate(true);
    }
}

}  // namespace Engine::detail
