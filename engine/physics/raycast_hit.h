#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {

class Collider;
class Rigidbody;

/// What a ray or sphere cast hit first.
struct RaycastHit {
    /// The point of contact on the hit collider's surface.
    Vector3 point;
    /// The surface normal there, pointing back toward the cast.
    Vector3 normal;
    /// How far the ray (or the sphere's centre) travelled to the hit.
    float distance = 0.0f;
    Ref<Collider> collider;
    /// The body the hit collider is attached to; missing for a static collider.
    Ref<Rigidbody> rigidbody;
};

}  // namespace Engine
