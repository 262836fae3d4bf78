#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/primitive_type.h"

#include <string>
#include <vector>

namespace Engine {

/// Triangles for drawing: vertex positions with normals and texture coordinates, and one or more
/// sub-meshes, each a list of triangles (three vertex indices each) that a renderer draws with a
/// material of its own. A triangle (a, b, c) faces the side that Cross(b - a, c - a) points to.
///
/// The primitives (Primitive) are shared by every user and cannot be changed; a mesh made with Create
/// belongs to whoever holds it.
class Mesh final : public Object {
  public:
    ~Mesh() override;

    /// An empty mesh: no vertices, one empty sub-mesh.
    [[nodiscard]] static Ref<Mesh> Create(std::string name = {});
    /// The shared built-in mesh of `type` (see PrimitiveType).
    [[nodiscard]] static Ref<Mesh> Primitive(PrimitiveType type);

    [[nodiscard]] const std::vector<Vector3>& vertices() const noexcept { return vertices_; }
    [[nodiscard]] const std::vector<Vector3>& normals() const noexcept { return normals_; }
    [[nodiscard]] const std::vector<Vector2>& uv() const noexcept { return uv_; }
    /// Replaces the positions and recomputes bounds(). Triangles must keep indexing existing vertices.
    void SetVertices(std::vector<Vector3> vertices);
    /// One per vertex, or none.
    void SetNormals(std::vector<Vector3> normals);
    /// One per vertex, or none.
    void SetUv(std::vector<Vector2> uv);

    /// At least 1.
    [[nodiscard]] int subMeshCount() const noexcept { return static_cast<int>(subMeshes_.size()); }
    /// Keeps the first `count` sub-meshes (at least 1), adding empty ones.
    void SetSubMeshCount(int count);
    /// The vertex indices of sub-mesh `subMesh`, three per triangle.
    [[nodiscard]] const std::vector<int>& GetTriangles(int subMesh) const;
    /// Each index must name a vertex, and their number must be a multiple of 3.
    void SetTriangles(std::vector<int> triangles, int subMesh);

    /// The box around every vertex, in the mesh's own space.
    [[nodiscard]] const Bounds& bounds() const noexcept { return bounds_; }
    /// Whether it is a shared primitive (which cannot be changed).
    [[nodiscard]] bool isPrimitive() const noexcept { return primitive_; }

  private:
    explicit Mesh(std::string name);
    void CheckWritable() const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    bool primitive_ = false;
};

/// A mesh in scene files: the name of a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane",
/// "Quad"), or null for none. Copies share the mesh.
template <>
struct FieldKind<Ref<Mesh>> : RefFieldKind<Mesh> {
    static void Read(const JsonNode& node, Ref<Mesh>& value, FieldReader& reader);
};

}  // namespace Engine
