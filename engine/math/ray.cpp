/*
 * Builds rays with a normalised direction, so GetPoint distances are lengths.
 */
#include "engine/math/ray.h"

namespace Engine {

Ray::Ray(Vector3 origin, Vector3 direction) noexcept : origin(origin), direction(direction.Normalized()) {}

}  // namespace Engine
