#include "engine/physics/box_collider.h"

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shape_size.h"

#include <algorithm>

namespace Engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
    const Vector3 half = Vector3::Scale(detail::AbsoluteScale(size), detail::AbsoluteScale(scale)) * 0.5f;
    const btVector3 extents(detail::AtLeastMinimum(half.x), detail::AtLeastMinimum(half.y),
                            detail::AtLeastMinimum(half.z));
    auto shape = std::make_unique<btBoxShape>(extents);
    // Bullet keeps its margin inside the box; a thin box gets a thinner margin.
    shape->setMargin(std::min(shape->getMargin(), std::min({extents.x(), extents.y(), extents.z()})));
    return shape;
}

}  // namespace Engine
