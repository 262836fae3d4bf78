/*
 * Passes static calls on to the one render state that detail::State() returns. Meshes go into one
 * of two lists there: DrawMesh queues the material itself, while DrawMeshNow stores a copy of the
 * active material's look. The remaining calls replace the backend, read the last frame, or get and
 * set the gizmo switch.
 */
#include "engine/render/graphics.h"

#include "base/assert.h"
#include "engine/render/detail/frame_gathering.h"
#include "engine/render/detail/render_state.h"

#include <utility>

namespace Engine {

void Graphics::DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& matrix, const Ref<Material>& material,
                        int layer, const Ref<Camera>& camera, int subMesh) {
    ZELTO_ASSERT(mesh, "Graphics::DrawMesh needs a mesh");
    ZELTO_ASSERT(layer >= 0 && layer < 32, "a layer is 0 to 31");
    ZELTO_ASSERT(subMesh >= -1 && subMesh < mesh->subMeshCount(), "the mesh has no such sub-mesh");
    detail::State().queue.push_back({mesh, matrix, material, layer, camera, subMesh});
}

void Graphics::DrawMeshNow(const Ref<Mesh>& mesh, const Matrix4x4& matrix, int subMesh) {
    ZELTO_ASSERT(mesh, "Graphics::DrawMeshNow needs a mesh");
    ZELTO_ASSERT(subMesh >= -1 && subMesh < mesh->subMeshCount(), "the mesh has no such sub-mesh");
    detail::RenderState& state = detail::State();
    // Until a material has been activated, the default snapshot stands in: white, with no texture.
    // The look is copied, so recolouring the material later does not alter draws already added.
    const MaterialSnapshot look =
        state.activeMaterial ? state.activeMaterial->snapshot() : MaterialSnapshot{};
    // Both ends are inclusive. For a mesh of three sub-meshes, -1 gives 0 to 2, while 1 gives 1 to
    // 1.
    const int first = subMesh < 0 ? 0 : subMesh;
    const int last = subMesh < 0 ? mesh->subMeshCount() - 1 : subMesh;
    for (int index = first; index <= last; ++index) {
        state.immediate.push_back({mesh, index, matrix, look, 0, {}});
    }
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    detail::State().backend = std::move(backend);
}

const RenderFrame& Graphics::lastFrame() {
    return detail::ReadLastFrame();
}

bool Graphics::drawGizmos() noexcept {
    return detail::State().drawGizmos;
}

void Graphics::SetDrawGizmos(bool draw) noexcept {
    detail::State().drawGizmos = draw;
}

}  // namespace Engine
