#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine {

/// The built-in meshes (Mesh::Primitive), named as scene files name them:
/// - Cube: edge 1, centred on the origin;
/// - Sphere: diameter 1;
/// - Capsule: height 2 along y, radius 0.5;
/// - Cylinder: height 2 along y, radius 0.5;
/// - Plane: 10 by 10 in the x-z plane, facing up;
/// - Quad: 1 by 1 in the x-y plane, facing -z (towards a camera that looks along +z).
enum class PrimitiveType : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
BOOST_DESCRIBE_ENUM(PrimitiveType, Cube, Sphere, Capsule, Cylinder, Plane, Quad)

inline constexpr int PrimitiveTypeCount = 6;

}  // namespace Engine
