#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/debug_line.h"
#include "engine/render/gizmo_shape.h"
#include "engine/render/material_snapshot.h"
#include "engine/render/mesh.h"
#include "engine/render/particle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Everything one frame draws, gathered by the render module in the rendering stage: the only thing
/// a drawing backend (RenderBackend) reads. Values are copied at that moment (materials as
/// MaterialSnapshot, positions in world space), so the backend never reaches into the scene. Items
/// are in a fixed order: renderers in the order they started running, then queued meshes in call
/// order. Each camera lists the items it sees: those on a layer in its culling mask (and, for a mesh
/// queued for one camera, only that camera).
struct RenderFrame {
    struct CameraView {
        Ref<Camera> camera;
        Vector3 position;
        /// As Camera::worldToCameraMatrix and Camera::projectionMatrix.
        Matrix4x4 worldToCamera;
        Matrix4x4 projection;
        Color backgroundColor;
        int pixelWidth = 0;
        int pixelHeight = 0;
        /// Indices into the lists below, in their order.
        std::vector<int> meshes;
        std::vector<int> lines;
        std::vector<int> particleSystems;
        std::vector<int> texts;
    };

    /// One sub-mesh with one material.
    struct MeshDraw {
        Ref<Mesh> mesh;
        int subMesh = 0;
        /// Mesh space to world space.
        Matrix4x4 matrix;
        MaterialSnapshot material;
        int layer = 0;
        /// Drawn by this camera only; missing: by every camera that sees the layer.
        Ref<Camera> camera;
    };

    /// A polyline (line and trail renderers), widths and colours running from its first point to its
    /// last.
    struct LineDraw {
        std::vector<Vector3> points;
        float startWidth = 0.0f;
        float endWidth = 0.0f;
        Color startColor;
        Color endColor;
        MaterialSnapshot material;
        int layer = 0;
    };

    struct ParticleDraw {
        std::vector<Particle> particles;
        int layer = 0;
    };

    /// World text, centred on its origin, facing along -z of its matrix (towards a camera looking at it
    /// along +z).
    struct TextDraw {
        std::string text;
        Matrix4x4 matrix;
        Color color;
        /// World height of one line of text before the matrix's scale.
        float characterSize = 0.0f;
        int layer = 0;
        bool bold = false;
        Color outlineColor;
        /// A share of characterSize; 0 for no outline.
        float outlineWidth = 0.0f;
    };

    /// Time::frameCount() of the frame.
    int frame = 0;
    /// In the order they started running.
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particleSystems;
    std::vector<TextDraw> texts;
    /// Graphics::DrawMeshNow calls of the frame, in call order, drawn by every camera over the rest.
    std::vector<MeshDraw> immediate;
    /// Debug lines shown in this frame, drawn by every camera.
    std::vector<DebugLine> debugLines;
    /// The gizmo pass, when Graphics::SetDrawGizmos is on; drawn by every camera.
    std::vector<GizmoShape> gizmos;
};

}  // namespace Engine
