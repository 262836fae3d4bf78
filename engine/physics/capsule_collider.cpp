/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height. Bullet takes
 * the length of the cylinder between the caps, so both caps are subtracted from the full height.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shape_size.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
    const Vector3 s = detail::AbsoluteScale(scale);
    const int along = static_cast<int>(direction);
    // The modulo finds the two other axes: for Y (1) they are 2 and 0. With scale (1, 3, 2),
    // radius 0.5 and height 2, r is 1 and the cylinder 6 - 2 = 4.
    const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    const float r = detail::AtLeastMinimum(std::fabs(radius) * across);
    // A capsule shorter than its two end caps is a sphere.
    const float cylinder = std::max(std::fabs(height) * s[along] - 2.0f * r, 0.0f);
    switch (direction) {
        case CapsuleDirection::XAxis:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case CapsuleDirection::ZAxis:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        case CapsuleDirection::YAxis:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace Engine
