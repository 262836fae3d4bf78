/*
 * Answers queries about a collider from its binding while it is in the physics world, and from its
 * transform or with an empty result otherwise.
 */
#include "engine/physics/collider.h"

#include "engine/physics/detail/bindings.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace Engine {

// Both are defined here, where ColliderBinding is complete, as the unique_ptr member needs.
Collider::Collider() = default;
Collider::~Collider() = default;

Ref<Rigidbody> Collider::attachedRigidbody() const {
    if (binding_ == nullptr || binding_->body == nullptr) {
        return {};
    }
    return Ref<Rigidbody>(&binding_->body->body);
}

Bounds Collider::bounds() const {
    btVector3 low;
    btVector3 high;
    if (binding_ != nullptr) {
        // The collision object's own pose comes first, then the body's pose combined with the
        // collider's offset in it; WorldPose stays for a binding with neither.
        btTransform pose = binding_->WorldPose();
        if (binding_->object != nullptr) {
            pose = binding_->object->getWorldTransform();
        } else if (binding_->body != nullptr) {
            pose = binding_->body->ObjectPose() * binding_->relative;
        }
        binding_->shape->getAabb(pose, low, high);
    } else {
        const Ref<Transform> transform = this->transform();
        // A temporary shape, freed on return. Scale is already in the shape, so the pose carries
        // only position and rotation.
        const std::unique_ptr<btCollisionShape> shape = MakeShape(transform->lossyScale());
        shape->getAabb(detail::ToBullet(transform->TransformPoint(localCenter()), transform->rotation()), low,
                       high);
    }
    Bounds box;
    box.SetMinMax(detail::FromBullet(low), detail::FromBullet(high));
    return box;
}

}  // namespace Engine
