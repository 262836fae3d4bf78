/*
 * Expands a behaviour's mesh into draws that share its matrix and layer; their empty camera leaves
 * them open to every camera that sees that layer.
 */
#include "engine/render/detail/mesh_draws.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine::detail {

void AddMeshDraws(RenderFrame& frame, const Behaviour& owner, const Ref<Mesh>& mesh,
                  const std::function<MaterialSnapshot(int subMesh)>& look) {
    if (!mesh) {
        return;
    }
    const Matrix4x4& matrix = owner.transform()->localToWorldMatrix();
    const int layer = owner.sceneObject()->layer();
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
        frame.meshes.push_back({mesh, subMesh, matrix, look(subMesh), layer, {}});
    }
}

}  // namespace Engine::detail
