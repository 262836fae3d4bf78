/*
 * Gives a body's state and pushes two homes, chosen by binding_. While the binding exists, poses,
 * velocities and forces go to the Bullet body; without it, poses go to the transform, velocities
 * wait in the two members and forces are dropped. The public settings are plain fields, so
 * velocity setters and pushes first hand pending changes to the world. Bullet keeps its body at
 * the centre of mass, so the binding converts between that pose and the object's.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/detail/bindings.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

using detail::FromBullet;
using detail::ToBullet;

/// A change of momentum (Impulse, VelocityChange) or a force over the step (Force, Acceleration),
/// with the mass taken out for the modes that ignore it.
struct Push {
    btVector3 amount;
    bool instant;
};

// Bullet divides what it is given by the mass, so the modes that ignore mass multiply by it first.
// With mass 2, a VelocityChange of 3 becomes an impulse of 6, which Bullet turns back into a
// velocity change of 3. Force leaves the switch and shares the final return.
Push PushOf(Vector3 force, ForceMode mode, float mass) {
    const btVector3 v = ToBullet(force);
    switch (mode) {
        case ForceMode::Acceleration:
            return {v * mass, false};
        case ForceMode::Impulse:
            return {v, true};
        case ForceMode::VelocityChange:
            return {v * mass, true};
        case ForceMode::Force:
            break;
    }
    return {v, false};
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::position() const {
    if (binding_ == nullptr) {
        return transform()->position();
    }
    return FromBullet(binding_->ObjectPose().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (binding_ == nullptr) {
        return transform()->rotation();
    }
    return FromBullet(binding_->ObjectPose().getRotation());
}

void Rigidbody::SetPosition(Vector3 position) {
    Teleport(position, std::nullopt);
}

void Rigidbody::SetRotation(Quaternion rotation) {
    Teleport(std::nullopt, rotation);
}

// Changes the object's pose, not Bullet's, because a new rotation also swings a centre of mass
// that lies off the origin; BodyPose then converts the result. PoseSeen comes last, once the
// transform holds the final pose.
void Rigidbody::Teleport(std::optional<Vector3> position, std::optional<Quaternion> rotation) {
    const Ref<Transform> own = transform();
    if (binding_ != nullptr) {
        btTransform pose = binding_->ObjectPose();
        if (position) {
            pose.setOrigin(ToBullet(*position));
        }
        if (rotation) {
            pose.setRotation(ToBullet(*rotation));
        }
        const btTransform bodyPose = binding_->BodyPose(pose);
        binding_->rigid->setWorldTransform(bodyPose);
        // Bullet derives a kinematic body's velocity from the difference between this pose and the
        // world transform, so setting both keeps the jump from counting as motion.
        binding_->rigid->setInterpolationWorldTransform(bodyPose);
        binding_->rigid->activate(true);
    }
    if (position) {
        own->SetPosition(*position);
    }
    if (rotation) {
        own->SetRotation(*rotation);
    }
    if (binding_ != nullptr) {
        // The body is there already; the colliders below it are looked at in the next step.
        binding_->world.PoseSeen(*own);
    }
}

void Rigidbody::ApplyPendingSettings() {
    if (binding_ != nullptr) {
        binding_->world.SyncBodySettings(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    return binding_ != nullptr ? FromBullet(binding_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    // Comes before the binding is used, so that the velocity reaches the body under its current
    // settings and not those of the last step.
    ApplyPendingSettings();
    if (binding_ != nullptr) {
        binding_->rigid->setLinearVelocity(ToBullet(velocity));
        binding_->rigid->activate(true);
    } else {
        velocity_ = velocity;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return binding_ != nullptr ? FromBullet(binding_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    ApplyPendingSettings();
    if (binding_ != nullptr) {
        binding_->rigid->setAngularVelocity(ToBullet(angularVelocity));
        binding_->rigid->activate(true);
    } else {
        angularVelocity_ = angularVelocity;
    }
}

// The origin of Bullet's world transform is already the centre of mass. Outside the world the
// local offset is turned by the rotation but not scaled: position (0, 1, 0), no rotation and an
// offset of (0, 0.5, 0) give (0, 1.5, 0).
Vector3 Rigidbody::worldCenterOfMass() const {
    if (binding_ != nullptr) {
        return FromBullet(binding_->rigid->getWorldTransform().getOrigin());
    }
    const Ref<Transform> own = transform();
    return own->position() + own->rotation() * centerOfMass;
}

void Rigidbody::MovePosition(Vector3 position) {
    if (binding_ != nullptr) {
        // Only stores the target, so a second call before the step overwrites the first. Position
        // and rotation targets are separate, and setting one leaves the other alone.
        binding_->movePosition = position;
        binding_->rigid->activate(true);  // so that the next step sees it
    } else {
        transform()->SetPosition(position);
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (binding_ != nullptr) {
        binding_->moveRotation = rotation;
        binding_->rigid->activate(true);
    } else {
        transform()->SetRotation(rotation);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    ApplyPendingSettings();
    if (binding_ == nullptr || binding_->kinematic) {
        return;
    }
    // Uses the binding's mass, which the sync above has brought up to date. The floor keeps the
    // mass factor in PushOf above zero.
    const Push push = PushOf(force, mode, std::max(binding_->mass, 1.0e-7f));
    if (push.instant) {
        binding_->rigid->applyCentralImpulse(push.amount);
    } else {
        binding_->rigid->applyCentralForce(push.amount);
    }
    binding_->rigid->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    ApplyPendingSettings();
    if (binding_ == nullptr || binding_->kinematic) {
        return;
    }
    const Push push = PushOf(force, mode, std::max(binding_->mass, 1.0e-7f));
    // Bullet wants the point relative to the centre of mass, in world axes. The turning effect is
    // arm x push: an arm of (1, 0, 0) and a push of (0, 2, 0) turn the body about +z.
    const btVector3 arm = ToBullet(position) - binding_->rigid->getWorldTransform().getOrigin();
    if (push.instant) {
        binding_->rigid->applyImpulse(push.amount, arm);
    } else {
        binding_->rigid->applyForce(push.amount, arm);
    }
    binding_->rigid->activate(true);
}

// The falloff uses the real distance, while upwardsModifier only bends the direction. With force
// 100, radius 10 and distance 4, the falloff is 0.6 and the push 60.
void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 centre = worldCenterOfMass();
    const float distance = Vector3::Distance(centre, explosionPosition);
    if (explosionRadius > 0.0f && distance >= explosionRadius) {
        return;
    }
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Lowering the source tilts the push upwards: a centre 3 along x from the explosion with a
    // modifier of 4 gives (3, 4, 0), normalised to (0.6, 0.8, 0).
    Vector3 direction = (centre - (explosionPosition - Vector3::up * upwardsModifier)).Normalized();
    if (direction.SqrMagnitude() == 0.0f) {
        direction = Vector3::up;  // at the centre itself
    }
    AddForce(direction * (explosionForce * falloff), mode);
}

// A kinematic body, or one outside the world, is reported as awake.
bool Rigidbody::IsSleeping() const {
    return binding_ != nullptr && !binding_->kinematic && !binding_->rigid->isActive();
}

void Rigidbody::WakeUp() {
    if (binding_ != nullptr) {
        binding_->rigid->activate(true);
    }
}

}  // namespace Engine
