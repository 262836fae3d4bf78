#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// A renderer that holds its mesh itself, as a skinned character's does. The engine has no skeletal
/// deformation: the mesh stays in its rest pose, drawn at the object's world pose like a MeshRenderer.
class SkinnedMeshRenderer final : public Renderer {
  public:
    /// In scene files a primitive's name; missing: nothing is drawn.
    Ref<Mesh> sharedMesh;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    /// Writes the mesh as it is posed now into `out` (a mesh of the caller's own, not a primitive):
    /// its vertices with the object's world scale (lossyScale) applied, normals turned to match, the
    /// texture coordinates and every sub-mesh. Without a mesh, `out` becomes empty.
    void BakePose(Mesh& out) const;

    ZELTO_REFLECT(SkinnedMeshRenderer, (Renderer), (sharedMesh))

  private:
    void AddTo(RenderFrame& frame) const override;
};

}  // namespace Engine
