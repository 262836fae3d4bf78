/*
 * Sums the straight segments between neighbouring corners; an empty or single-corner path measures
 * 0.
 */
#include "engine/nav/nav_mesh_path.h"

namespace Engine {

float NavMeshPath::Length() const noexcept {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

}  // namespace Engine
