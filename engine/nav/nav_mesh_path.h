#pragma once

#include "engine/math/vector3.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

enum class NavMeshPathStatus : std::uint8_t {
    /// The path reaches the target.
    PathComplete,
    /// The target cannot be reached: the path ends at the reachable point nearest to it.
    PathPartial,
    /// No path: no navigation mesh, or a start or target away from it.
    PathInvalid,
};
BOOST_DESCRIBE_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

/// A path over the navigation mesh: its corners from the start to the end, in world space.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    /// The length along the corners.
    [[nodiscard]] float Length() const noexcept;
};

}  // namespace Engine
