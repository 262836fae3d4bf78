#pragma once

#include "engine/assets/resources.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "engine/render/material_snapshot.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace Engine {

struct RenderFrame;

namespace detail {
struct UngatheredFrame;
void GatherFrame(RenderFrame& frame, const UngatheredFrame& kept);
}  // namespace detail

/// The base of what draws a surface of its object (MeshRenderer, SkinnedMeshRenderer, LineRenderer,
/// TrailRenderer): its materials, and whether it draws (a disabled renderer, or one on an inactive
/// object, draws nothing). Materials are shared assets until the renderer is asked for its own copy.
class Renderer : public Behaviour {
  public:
    /// The materials, one per sub-mesh; shared with whatever else names them. Sub-meshes past the end
    /// of the list use its last material; without any, surfaces draw white.
    std::vector<Ref<Material>> sharedMaterials;

    ~Renderer() override;

    /// The first material; missing when there is none.
    [[nodiscard]] Ref<Material> sharedMaterial() const;
    /// The renderer's own copy of its first material, made on the first call (and after SetMaterial),
    /// so that changing it changes this renderer alone. Missing when the renderer has no material.
    [[nodiscard]] Ref<Material> material();
    /// Puts `material` (shared as it is) in the first place, or clears the list when it is missing.
    void SetMaterial(const Ref<Material>& material);

    ZELTO_REFLECT(Renderer, (), (sharedMaterials))

  protected:
    Renderer();

    /// The look of material `index` (past the end: the last one; none: white).
    [[nodiscard]] MaterialSnapshot LookOf(int index) const;

  private:
    friend void detail::GatherFrame(RenderFrame& frame, const detail::UngatheredFrame& kept);
    /// Adds what the renderer draws this frame to `frame`.
    virtual void AddTo(RenderFrame& frame) const = 0;

    /// The copies this renderer made of shared materials.
    std::vector<Ref<Material>> copies_;
};

}  // namespace Engine
