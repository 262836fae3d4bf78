/*
 * Builds the Bullet shape of a sphere collider from its radius and scale.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shape_size.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The radius's sign is dropped: -0.5 at scale (1, 3, 2) gives 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
    const Vector3 s = detail::AbsoluteScale(scale);
    return std::make_unique<btSphereShape>(
        detail::AtLeastMinimum(std::fabs(radius) * std::max({s.x, s.y, s.z})));
}

}  // namespace Engine
