#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_shape.h"
#include "engine/render/mesh.h"

#include <vector>

namespace Engine {

/// What behaviours draw their development gizmos into (GizmoDrawer::OnDrawGizmos): shapes in the
/// current colour and through the current matrix, kept in order for a backend or a test to read.
/// A new sink draws white through the identity matrix.
class GizmoSink {
  public:
    void SetColor(Color color) noexcept { color_ = color; }
    [[nodiscard]] Color color() const noexcept { return color_; }
    /// Applies to the shapes drawn after it.
    void SetMatrix(const Matrix4x4& matrix) noexcept { matrix_ = matrix; }
    [[nodiscard]] const Matrix4x4& matrix() const noexcept { return matrix_; }

    void DrawLine(Vector3 from, Vector3 to);
    void DrawSphere(Vector3 center, float radius);
    void DrawWireSphere(Vector3 center, float radius);
    void DrawCube(Vector3 center, Vector3 size);
    void DrawWireCube(Vector3 center, Vector3 size);
    /// Every sub-mesh of `mesh`, which must be present.
    void DrawMesh(const Ref<Mesh>& mesh);

    [[nodiscard]] const std::vector<GizmoShape>& shapes() const noexcept { return shapes_; }
    /// Forgets the shapes; colour and matrix stay.
    void Clear() noexcept { shapes_.clear(); }

  private:
    void Add(GizmoShape shape);

    Color color_ = Color::white;
    Matrix4x4 matrix_ = Matrix4x4::identity;
    std::vector<GizmoShape> shapes_;
};

}  // namespace Engine
