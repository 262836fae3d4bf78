#pragma once

#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"

#include <memory>

namespace Engine {

/// Drawing without a renderer, and the link to the drawing backend.
class Graphics {
  public:
    /// Draws `mesh` in this frame's rendering only (a call between frames counts for the next one), as
    /// if a renderer on `layer` (0 to 31) held it: with `material` as it looks then (missing: white),
    /// sub-mesh `subMesh` (-1: every one), for `camera` alone or, when it is missing, every camera that
    /// sees the layer. The mesh must be present.
    static void DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& matrix, const Ref<Material>& material,
                         int layer, const Ref<Camera>& camera = {}, int subMesh = -1);
    /// Draws `mesh` at once with the material whose pass was activated last (Material::ActivatePass),
    /// as it looks at this moment: sub-mesh `subMesh`, or every one for -1, each once. The draw is part
    /// of the current frame (RenderFrame::immediate). The mesh must be present.
    static void DrawMeshNow(const Ref<Mesh>& mesh, const Matrix4x4& matrix, int subMesh = -1);

    /// Installs the drawing backend; null: headless (nothing drawn).
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    /// The frame of the last rendering (empty before the first). Headless, a frame is gathered only
    /// for this: the first call gathers the last rendering's from what it kept (the renderers as they
    /// are now), and every rendering after it gathers its own at once.
    [[nodiscard]] static const RenderFrame& lastFrame();

    /// Whether each frame runs the gizmo pass into RenderFrame::gizmos; off at start.
    [[nodiscard]] static bool drawGizmos() noexcept;
    static void SetDrawGizmos(bool draw) noexcept;
};

}  // namespace Engine
