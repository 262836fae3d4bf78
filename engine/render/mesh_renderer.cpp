#include "engine/render/mesh_renderer.h"

#include "engine/render/detail/mesh_draws.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"

namespace Engine {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::AddTo(RenderFrame& frame) const {
    const Ref<MeshFilter> filter = sceneObject()->GetBehaviour<MeshFilter>();
    if (filter) {
        detail::AddMeshDraws(frame, *this, filter->sharedMesh,
                             [this](int subMesh) { return LookOf(subMesh); });
    }
}

}  // namespace Engine
