/*
 * Holds the vertex data and triangle lists of a mesh, and builds the shared primitives on first
 * use. Each setter first checks that the mesh may be changed, then checks the new data against
 * what is already there. Data therefore goes in by order: vertices before normals, texture
 * coordinates and triangles, and the sub-mesh count before the triangles of any sub-mesh past the
 * first.
 */
#include "engine/render/mesh.h"

#include "base/assert.h"
#include "engine/render/detail/primitive_meshes.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Engine {

// Starting with one empty sub-mesh keeps the count at 1 or more, so index 0 is valid from the
// start.
Mesh::Mesh(std::string name) : Object(std::move(name)), subMeshes_(1) {}

Mesh::~Mesh() = default;

Ref<Mesh> Mesh::Create(std::string name) {
    return Ref<Mesh>::Adopt(new Mesh(std::move(name)));
}

Ref<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built once and never freed: every scene shares them, also during static destruction.
    static const auto* const primitives = [] {
        // The first call for any type builds all of them; later calls only look one up.
        auto* made = new std::array<Ref<Mesh>, PrimitiveTypeCount>();
        for (int i = 0; i < PrimitiveTypeCount; ++i) {
            const auto kind = static_cast<PrimitiveType>(i);
            Ref<Mesh> mesh = Ref<Mesh>::Adopt(new Mesh(std::string(detail::PrimitiveName(kind))));
            detail::BuildPrimitive(kind, *mesh);
            // Set only after the shape is built, since the setters refuse a mesh that carries this
            // flag.
            mesh->primitive_ = true;
            (*made)[static_cast<std::size_t>(i)] = std::move(mesh);
        }
        return made;
    }();
    // The enumerator's value is the array index, so the enumerators must run from 0 without gaps
    // and PrimitiveTypeCount must match their number.
    return (*primitives)[static_cast<std::size_t>(type)];
}

void Mesh::CheckWritable() const {
    ZELTO_ASSERT(!primitive_, "a primitive mesh is shared and cannot be changed; build a mesh of your own");
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    CheckWritable();
    vertices_ = std::move(vertices);
    // Without vertices the bounds stay at this default rather than keeping the old box.
    bounds_ = Bounds();
    if (!vertices_.empty()) {
        // Starts from a real vertex so that the box does not take in the origin by accident: x
        // values 2 and 4 give 2 to 4, not 0 to 4.
        bounds_.SetMinMax(vertices_.front(), vertices_.front());
        for (const Vector3 vertex : vertices_) {
            bounds_.Encapsulate(vertex);
        }
    }
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckWritable();
    // Compared with the current vertices, so when their number changes, normals must be set again
    // after SetVertices.
    ZELTO_ASSERT(normals.empty() || normals.size() == vertices_.size(), "a mesh needs one normal per vertex");
    normals_ = std::move(normals);
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    CheckWritable();
    ZELTO_ASSERT(uv.empty() || uv.size() == vertices_.size(),
                 "a mesh needs one texture coordinate per vertex");
    uv_ = std::move(uv);
}

void Mesh::SetSubMeshCount(int count) {
    CheckWritable();
    ZELTO_ASSERT(count >= 1, "a mesh has at least one sub-mesh");
    subMeshes_.resize(static_cast<std::size_t>(count));
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    ZELTO_ASSERT(subMesh >= 0 && subMesh < subMeshCount(), "no such sub-mesh");
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    CheckWritable();
    ZELTO_ASSERT(subMesh >= 0 && subMesh < subMeshCount(), "no such sub-mesh");
    ZELTO_ASSERT(triangles.size() % 3 == 0, "triangles come in threes of vertex indices");
    for ([[maybe_unused]] const int index : triangles) {
        // Checked against the vertices present now; an index of 8 needs at least 9 of them.
        ZELTO_ASSERT(index >= 0 && static_cast<std::size_t>(index) < vertices_.size(),
                     "a triangle names a vertex the mesh does not have");
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
}

void FieldKind<Ref<Mesh>>::Read(const JsonNode& node, Ref<Mesh>& value, FieldReader& reader) {
    // Clears the old mesh first, so a null node leaves none.
    value = nullptr;
    if (node.isNull()) {
        return;
    }
    if (!node.isString()) {
        node.Fail(R"(expected the name of a primitive mesh ("Cube", "Sphere", ...))");
    }
    PrimitiveType type = PrimitiveType::Cube;
    FieldKind<PrimitiveType>::Read(node, type, reader);
    value = Mesh::Primitive(type);
}

}  // namespace Engine
