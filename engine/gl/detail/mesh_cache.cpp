/*
 * Keeps GPU copies of meshes, keyed by the mesh's address. Get creates the GL objects on first
 * sight, uploads when the copy may be stale and stamps the entry with the frame number. EndFrame
 * uses that stamp to drop what was not drawn, so it belongs after the frame's last Get and needs
 * the same number.
 */
#include "engine/gl/detail/mesh_cache.h"

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <iterator>

namespace Engine::detail {
namespace {

// Rewrites the whole copy: vertices, indices, sub-mesh ranges and attribute layout.
void Upload(GpuMesh& gpu, const Mesh& mesh) {
    const std::vector<Vector3>& positions = mesh.vertices();
    const std::vector<Vector3>& normals = mesh.normals();
    const std::vector<Vector2>& uv = mesh.uv();
    // Interleaved position, normal and texture coordinate; a mesh without normals gets zero ones,
    // which the lit shader draws unlit, one without texture coordinates zero ones.
    std::vector<float> vertices;
    vertices.reserve(positions.size() * 8);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Checked per vertex, so a normal or coordinate list shorter than the positions is filled
        // up with zeros.
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3::zero;
        const Vector2 at = i < uv.size() ? uv[i] : Vector2::zero;
        vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, normal.x, normal.y,
                                         normal.z, at.x, at.y});
    }
    std::vector<GLuint> indices;
    gpu.subMeshes.clear();
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
        const std::vector<int>& triangles = mesh.GetTriangles(subMesh);
        // Recorded before the indices are appended, so the current size is where this sub-mesh
        // starts: sub-meshes of 6 and 3 indices give {0, 6} and {6, 3}.
        gpu.subMeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }

    glBindVertexArray(gpu.vertexArray.name());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    // The vertex array also remembers its index buffer, so this has to happen while it is bound;
    // unbinding it comes last.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_DYNAMIC_DRAW);
    // 32 bytes a vertex, with the normal at byte 12 and the texture coordinate at byte 24.
    constexpr auto Stride = static_cast<GLsizei>(8 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, BufferOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, BufferOffset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, Stride, BufferOffset(6 * sizeof(float)));
    glBindVertexArray(0);
}

}  // namespace

const GpuMesh& MeshCache::Get(const Ref<Mesh>& mesh, int frame) {
    // Finds the entry or adds an empty one in a single lookup; `added` tells which.
    auto [at, added] = meshes_.try_emplace(mesh.Get());
    GpuMesh& gpu = at->second;
    if (added) {
        gpu.vertexArray = GlHandle(GlHandle::Kind::VertexArray);
        gpu.vertices = GlHandle(GlHandle::Kind::Buffer);
        gpu.indices = GlHandle(GlHandle::Kind::Buffer);
        gpu.mesh = mesh;
    }
    // A changeable mesh goes up at its first Get of a frame. Later calls with the same frame
    // number reuse that copy, so changes made between two draws of one frame do not show until the
    // next.
    if (added || (!mesh->isPrimitive() && gpu.frame != frame)) {
        Upload(gpu, *mesh);
    }
    gpu.frame = frame;
    return gpu;
}

void MeshCache::EndFrame(int frame) {
    // Erasing an entry deletes its GL objects and gives up its hold on the mesh, so the context
    // must be current.
    std::erase_if(meshes_, [frame](const auto& entry) {
        return !entry.second.mesh.Get()->isPrimitive() && entry.second.frame != frame;
    });
}

}  // namespace Engine::detail
