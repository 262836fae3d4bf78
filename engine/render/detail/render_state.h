#pragma once

#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/debug_line.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

#include <memory>
#include <vector>

namespace Engine::detail {

/// A Graphics::DrawMesh call waiting for the frame's rendering.
struct QueuedMesh {
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    Ref<Material> material;
    int layer = 0;
    Ref<Camera> camera;
    int subMesh = -1;
};

/// The rendering area's state: what runs (kept by RenderModule from the scene's reactions, in the
/// order things started running), what waits for the next rendering, and the backend.
struct RenderState {
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<ParticleSystem>> particleSystems;
    std::vector<Ref<TextMesh>> texts;

    std::vector<QueuedMesh> queue;
    std::vector<RenderFrame::MeshDraw> immediate;
    std::vector<DebugLine> debugLines;
    /// The material of the last Material::ActivatePass.
    Ref<Material> activeMaterial;

    RenderFrame lastFrame;
    std::unique_ptr<RenderBackend> backend;
    bool drawGizmos = false;
};

/// Never destroyed: Refs in it must not be let go of during static destruction.
[[nodiscard]] RenderState& State();

/// Back to the start: nothing running or waiting, no backend, gizmos off.
void ResetState();

}  // namespace Engine::detail
