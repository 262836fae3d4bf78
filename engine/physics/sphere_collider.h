#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace Engine {

/// A sphere of `radius` around `center`; the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
  public:
    /// In the object's local space.
    Vector3 center;
    float radius = 0.5f;
    ZELTO_REFLECT(SphereCollider, (Collider), (center, radius))

  private:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    [[nodiscard]] Vector3 localCenter() const noexcept override { return center; }
    [[nodiscard]] std::array<float, 6> shapeSettings() const noexcept override {
        return {center.x, center.y, center.z, radius, 0.0f, 0.0f};
    }
};

}  // namespace Engine
