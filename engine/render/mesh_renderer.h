#pragma once

#include "engine/core/reflect.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Draws the mesh of the MeshFilter on its object, each sub-mesh with its material, at the object's
/// world pose (scale included). Draws nothing without a filter or a mesh.
class MeshRenderer final : public Renderer {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    ZELTO_REFLECT(MeshRenderer, (Renderer), ())

  private:
    void AddTo(RenderFrame& frame) const override;

    /// The filter found last, so that each frame does not search the object's behaviours again.
    mutable Ref<MeshFilter> filter_;
};

}  // namespace Engine
