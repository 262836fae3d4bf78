#pragma once

namespace Engine::detail {

/// Vectors of this length or shorter normalise to zero (every vector type, and Ray).
inline constexpr float NormalizeThreshold = 0.00001f;

/// Vector angles treat the product of the two squared lengths as zero below this.
inline constexpr float AngleThreshold = 1e-15f;

}  // namespace Engine::detail
