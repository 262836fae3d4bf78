#pragma once

#include "engine/core/ref.h"
#include "engine/gl/detail/gl_handle.h"
#include "engine/render/mesh.h"

#include <map>
#include <vector>

namespace Engine::detail {

/// A mesh's vertices (position, normal, texture coordinate) and triangles on the GPU.
struct GpuMesh {
    struct Range {
        /// In indices.
        int first = 0;
        int count = 0;
    };

    GlHandle vertexArray;
    GlHandle vertices;
    GlHandle indices;
    /// One per sub-mesh, into the index buffer.
    std::vector<Range> subMeshes;
    /// Holds the mesh, so its address names no other while it is cached.
    Ref<Mesh> mesh;
    /// The last frame the mesh was drawn (and, unless a primitive, uploaded) in.
    int frame = -1;
};

/// The meshes drawn, on the GPU. The shared primitives cannot change, so they go up once and stay;
/// any other mesh may have been changed since the last frame (there is no change count to tell), so it
/// goes up again in each frame that draws it and is let go after a frame without it.
class MeshCache {
  public:
    /// The mesh, present, ready for drawing in frame `frame`.
    [[nodiscard]] const GpuMesh& Get(const Ref<Mesh>& mesh, int frame);
    /// Lets go of the meshes that are not primitives and were not drawn in `frame`.
    void EndFrame(int frame);

  private:
    std::map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace Engine::detail
