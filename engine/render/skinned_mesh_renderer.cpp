/*
 * Draws the held mesh through the shared mesh-drawing helper, one look per sub-mesh, and can write
 * a scaled copy of it into another mesh.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/render/detail/mesh_draws.h"
#include "engine/scene/transform.h"

#include <cstddef>
#include <vector>

namespace Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::BakePose(Mesh& out) const {
    const Vector3 scale = transform()->lossyScale();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    if (sharedMesh) {
        for (const Vector3 vertex : sharedMesh->vertices()) {
            vertices.push_back(Vector3::Scale(vertex, scale));
        }
        // Normals take the inverse transpose of the scale; written with the cofactors, so a scale of 0
        // on one axis divides nothing.
        const Vector3 cofactors{scale.y * scale.z, scale.x * scale.z, scale.x * scale.y};
        // For scale (2, 1, 1) the cofactors are (1, 2, 2), so the normal (1, 1, 0) becomes (1, 2,
        // 0) before it is normalized.
        for (const Vector3 normal : sharedMesh->normals()) {
            normals.push_back(Vector3::Scale(normal, cofactors).Normalized());
        }
    }
    out.SetSubMeshCount(1);
    // The old triangles go before the vertices change, so they never index a shorter vertex list.
    // `out` must not be sharedMesh itself, whose triangles are still to be read below.
    out.SetTriangles({}, 0);
    out.SetVertices(std::move(vertices));
    out.SetNormals(std::move(normals));
    out.SetUv(sharedMesh ? sharedMesh->uv() : std::vector<Vector2>{});
    if (sharedMesh) {
        out.SetSubMeshCount(sharedMesh->subMeshCount());
        for (int subMesh = 0; subMesh < sharedMesh->subMeshCount(); ++subMesh) {
            out.SetTriangles(sharedMesh->GetTriangles(subMesh), subMesh);
        }
    }
}

void SkinnedMeshRenderer::AddTo(RenderFrame& frame) const {
    detail::AddMeshDraws(frame, *this, sharedMesh, [this](int subMesh) { return LookOf(subMesh); });
}

}  // namespace Engine
