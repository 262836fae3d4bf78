#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine {

/// The local axis a capsule lies along.
enum class CapsuleDirection : std::uint8_t { XAxis, YAxis, ZAxis };
BOOST_DESCRIBE_ENUM(CapsuleDirection, XAxis, YAxis, ZAxis)

/// A capsule: a cylinder with a hemisphere at each end, `height` long from end to end (at least two
/// radii), along `direction`, centred at `center`. The height scales with the object's scale along
/// the direction, the radius with the larger of the two other axes.
class CapsuleCollider final : public Collider {
  public:
    /// In the object's local space.
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::YAxis;
    ZELTO_REFLECT(CapsuleCollider, (Collider), (center, radius, height, direction))

  private:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    [[nodiscard]] Vector3 localCenter() const noexcept override { return center; }
    [[nodiscard]] std::array<float, 6> shapeSettings() const noexcept override {
        return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
    }
};

}  // namespace Engine
