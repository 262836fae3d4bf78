#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

#include <cstdint>

namespace Engine {

/// One shape a GizmoSink was asked to draw, with the colour and matrix in force at the time.
struct GizmoShape {
    enum class Kind : std::uint8_t { Line, Sphere, WireSphere, Cube, WireCube, Mesh };

    Kind kind = Kind::Line;
    Color color;
    /// Applied to the shape's points (the sink's matrix at the time).
    Matrix4x4 matrix;
    /// Line: from; spheres and cubes: the centre.
    Vector3 a;
    /// Line: to; cubes: the size.
    Vector3 b;
    /// Spheres.
    float radius = 0.0f;
    /// Mesh: every sub-mesh is drawn.
    Ref<Mesh> mesh;
};

}  // namespace Engine
