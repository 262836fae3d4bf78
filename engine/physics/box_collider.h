#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace Engine {

/// A box, `size` wide on each local axis (times the object's scale), centred at `center`.
class BoxCollider final : public Collider {
  public:
    /// In the object's local space.
    Vector3 center;
    Vector3 size = Vector3::one;
    ZELTO_REFLECT(BoxCollider, (Collider), (center, size))

  private:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    [[nodiscard]] Vector3 localCenter() const noexcept override { return center; }
    [[nodiscard]] std::array<float, 6> shapeSettings() const noexcept override {
        return {center.x, center.y, center.z, size.x, size.y, size.z};
    }
};

}  // namespace Engine
