#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
// Complete types: a Collision is copied into lists, and copying its Refs needs them.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <vector>

namespace Engine {

/// One point of a solid contact, in world space.
struct ContactPoint {
    Vector3 point;
    /// Points from the other collider toward the one that receives the report.
    Vector3 normal;
    /// The gap between the surfaces there: negative while they overlap.
    float separation = 0.0f;
};

/// What a collision report tells the receiving collider's behaviours: a value, copied into lists as it
/// is. Its Refs follow the null rule: they read as missing once their object is destroyed.
struct Collision {
    /// The other collider of the pair.
    Ref<Collider> collider;
    /// The body the other collider is attached to; missing for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The contact points at the step that reported the contact's start; empty in an exit report.
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this one's (a static side counts as still), as they were before
    /// the step that reported: the speed of the impact.
    Vector3 relativeVelocity;
};

}  // namespace Engine
