#pragma once

#include "engine/math/vector3.h"

namespace Engine {

/// A half-line from `origin` along the unit vector `direction`. `Ray{}` has both at zero.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() noexcept = default;
    /// Normalises `direction` (a direction of length 0.00001 or less becomes zero).
    Ray(Vector3 origin, Vector3 direction) noexcept;

    /// origin + direction * distance.
    [[nodiscard]] constexpr Vector3 GetPoint(float distance) const noexcept {
        return origin + direction * distance;
    }

    friend constexpr bool operator==(const Ray&, const Ray&) noexcept = default;
};

}  // namespace Engine
