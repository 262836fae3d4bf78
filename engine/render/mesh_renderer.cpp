#include "engine/render/mesh_renderer.h"

#include "engine/render/detail/mesh_draws.h"
#include "engine/scene/scene_object.h"

namespace Engine {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::AddTo(RenderFrame& frame) const {
    // The object's first filter stays its first until it is destroyed: a behaviour never changes
    // object, and one added later comes after it.
    if (!filter_ || filter_->sceneObject() != sceneObject()) {
        filter_ = sceneObject()->GetBehaviour<MeshFilter>();
    }
    if (filter_) {
        detail::AddMeshDraws(frame, *this, filter_->sharedMesh,
                             [this](int subMesh) { return LookOf(subMesh); });
    }
}

}  // namespace Engine
