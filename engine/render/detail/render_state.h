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
#include "engine/render/trail_renderer.h"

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

/// What a rendering that nobody read kept for gathering its frame when it is asked for.
struct UngatheredFrame {
    int frame = 0;
    std::vector<QueuedMesh> queue;
    std::vector<RenderFrame::MeshDraw> immediate;
    std::vector<DebugLine> debugLines;
};

/// The rendering area's state: what runs (kept by RenderModule from the scene's reactions, in the
/// order things started running), what waits for the next rendering, and the backend.
struct RenderState {
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Renderer>> renderers;
    /// The trail renderers among `renderers`, in the same order.
    std::vector<Ref<TrailRenderer>> trails;
    std::vector<Ref<ParticleSystem>> particleSystems;
    std::vector<Ref<TextMesh>> texts;

    std::vector<QueuedMesh> queue;
    std::vector<RenderFrame::MeshDraw> immediate;
    std::vector<DebugLine> debugLines;
    /// The material of the last Material::ActivatePass.
    Ref<Material> activeMaterial;

    RenderFrame lastFrame;
    /// Whether Graphics::lastFrame was asked for since the last reset: from then on every rendering
    /// gathers its frame at once, as it does with a backend.
    bool frameRead = false;
    /// Set while lastFrame is older than the last rendering, which kept `ungathered` instead.
    bool frameStale = false;
    UngatheredFrame ungathered;
    std::unique_ptr<RenderBackend> backend;
    bool drawGizmos = false;
};

/// Never destroyed: Refs in it must not be let go of during static destruction.
[[nodiscard]] RenderState& State();

/// Back to the start: nothing running or waiting, no backend, gizmos off.
void ResetState();

}  // namespace Engine::detail
