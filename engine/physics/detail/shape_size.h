#pragma once

#include "engine/math/vector3.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

/// Sizes below this count as this, so that no shape is degenerate.
inline constexpr float MinimumShapeSize = 1.0e-4f;

[[nodiscard]] inline Vector3 AbsoluteScale(Vector3 scale) noexcept {
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

[[nodiscard]] inline float AtLeastMinimum(float size) noexcept {
    return std::max(size, MinimumShapeSize);
}

}  // namespace Engine::detail
