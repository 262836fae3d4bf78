#include "engine/gl/detail/world_pass.h"

#include "engine/gl/detail/text_quads.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_type.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_run.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace Engine::detail {
namespace {

/// The one light: a sun shining down at 50 degrees, turned 30 degrees to the left of the view axis.
/// Returns the direction towards it.
Vector3 TowardsSun() {
    return -(Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward);
}
/// The share of a surface's colour it shows with its back to the sun.
constexpr float Ambient = 0.45f;
/// The size world text is rasterised at, in pixels per em.
constexpr float WorldTextPixelsPerEm = 64.0f;
/// Segments of a wire sphere's circles.
constexpr int CircleSegments = 32;

/// How far from the camera shadows are drawn, in world units: the shadow map covers the view up to
/// here (or the far plane, when nearer).
constexpr float ShadowDistance = 60.0f;
/// How far towards the sun, beyond the part of the view shadows are drawn in, a caster still counts.
constexpr float CasterReach = 50.0f;

/// The sun's view and orthographic projection over the part of `view` that shadows are drawn in.
Matrix4x4 SunViewProjection(const RenderFrame::CameraView& view) {
    const Vector4 row0 = view.worldToCamera.GetRow(0);
    const Vector4 row1 = view.worldToCamera.GetRow(1);
    const Vector4 row2 = view.worldToCamera.GetRow(2);
    const Vector3 right = Vector3(row0.x, row0.y, row0.z).Normalized();
    const Vector3 up = Vector3(row1.x, row1.y, row1.z).Normalized();
    // The view space looks down -z.
    const Vector3 forward = -Vector3(row2.x, row2.y, row2.z).Normalized();
    const float* p = view.projection.Data();
    const float tanHorizontal = 1.0f / p[0];
    const float tanVertical = 1.0f / p[5];
    const float nearPlane = p[14] / (p[10] - 1.0f);
    const float farPlane = std::min(p[14] / (p[10] + 1.0f), ShadowDistance);
    std::array<Vector3, 8> corners;
    Vector3 centre = Vector3::zero;
    for (int i = 0; i < 8; ++i) {
        const float d = (i & 4) != 0 ? farPlane : nearPlane;
        const float x = ((i & 1) != 0 ? 1.0f : -1.0f) * d * tanHorizontal;
        const float y = ((i & 2) != 0 ? 1.0f : -1.0f) * d * tanVertical;
        corners[static_cast<std::size_t>(i)] = view.position + forward * d + right * x + up * y;
        centre += corners[static_cast<std::size_t>(i)] * 0.125f;
    }
    const Vector3 towards = TowardsSun();
    const Vector3 sunUp =
        std::abs(Vector3::Dot(towards, Vector3::up)) > 0.99f ? Vector3::forward : Vector3::up;
    const Matrix4x4 worldToSun =
        Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
        Matrix4x4::TRS(centre, Quaternion::LookRotation(-towards, sunUp), Vector3::one).Inverse();
    Vector3 low = Vector3::one * std::numeric_limits<float>::max();
    Vector3 high = -low;
    for (const Vector3 corner : corners) {
        const Vector3 at = worldToSun.MultiplyPoint3x4(corner);
        low = Vector3::Min(low, at);
        high = Vector3::Max(high, at);
    }
    // The sun's view looks down -z: the nearest point has the highest z.
    return Matrix4x4::Ortho(low.x, high.x, low.y, high.y, -high.z - CasterReach, -low.z) * worldToSun;
}

/// How far in front of the camera a world point is.
float Depth(const RenderFrame::CameraView& view, Vector3 point) {
    // The view space looks down -z.
    return -view.worldToCamera.MultiplyPoint3x4(point).z;
}

class WorldPass {
  public:
    WorldPass(DrawContext& context, const RenderFrame& frame, const RenderFrame::CameraView& view)
        : context_(context),
          frame_(frame),
          view_(view),
          viewProjection_(view.projection * view.worldToCamera),
          viewVolume_(Frustum::PlanesFromMatrix(viewProjection_)) {}

    void Draw(bool clearColor) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        if (context_.shadows) {
            DrawShadowMap();
        }
        if (clearColor) {
            const Color background = view_.backgroundColor;
            glClearColor(background.r, background.g, background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        DrawMeshes();
        UseBatch(true);
        AddLines();
        context_.batch.Flush(GL_TRIANGLES);
        AddParticles();
        context_.batch.Flush(GL_TRIANGLES);
        AddTexts();
        context_.batch.Flush(GL_TRIANGLES);
        UseLit(false);
        for (const RenderFrame::MeshDraw& draw : frame_.immediate) {
            UseLit(draw.material.color.a < 1.0f);
            DrawMesh(draw.mesh, draw.subMesh, draw.matrix, draw.material.color, draw.material.mainTexture);
        }
        if (context_.debugDraw) {
            UseBatch(true);
            for (const DebugLine& line : frame_.debugLines) {
                AddSegment(line.start, line.end, line.color);
            }
            context_.batch.Flush(GL_LINES);
            DrawGizmos();
        }
    }

  private:
    /// The sun's depth over the part of the view that shadows are drawn in, from the opaque meshes the
    /// camera sees that lie in the sun's box; the frame's own target is bound again after it.
    void DrawShadowMap() {
        sunViewProjection_ = SunViewProjection(view_);
        context_.shadows->BeginDrawing();
        const DepthProgram& depth = context_.Depth();
        depth.program.Use();
        ShaderProgram::Set(depth.viewProjection, sunViewProjection_);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // Pushed away from the sun a little, so a lit surface is not shadowed by itself.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        // Only what lies in the sun's box can land in the map.
        const Frustum::Planes sunVolume = Frustum::PlanesFromMatrix(sunViewProjection_);
        for (const int index : view_.meshes) {
            const RenderFrame::MeshDraw& draw = frame_.meshes[static_cast<std::size_t>(index)];
            if (draw.mesh && draw.material.color.a >= 1.0f &&
                Frustum::IntersectsBox(sunVolume, draw.mesh->bounds(), draw.matrix)) {
                DrawDepth(depth, draw);
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, context_.target);
        glViewport(0, 0, context_.width, context_.height);
    }

    /// With `depth` in use. `cullBackFaces`: as the lit pass does, turned over for a mirroring matrix.
    void DrawDepth(const DepthProgram& depth, const RenderFrame::MeshDraw& draw, bool cullBackFaces = false) {
        const GpuMesh& gpu = context_.meshes.Get(draw.mesh, context_.frame);
        if (draw.subMesh < 0 || draw.subMesh >= static_cast<int>(gpu.subMeshes.size())) {
            return;
        }
        const GpuMesh::Range range = gpu.subMeshes[static_cast<std::size_t>(draw.subMesh)];
        if (range.count == 0) {
            return;
        }
        ShaderProgram::Set(depth.model, draw.matrix);
        if (cullBackFaces) {
            glFrontFace(draw.matrix.Determinant() < 0.0f ? GL_CCW : GL_CW);
        }
        glBindVertexArray(gpu.vertexArray.name());
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(range.first) * sizeof(GLuint)));
        glBindVertexArray(0);
    }

    /// The lit programs' state, blending (transparent surfaces, which write no depth) or not; each
    /// variant is put in use by the first mesh that needs it.
    void UseLit(bool blend) {
        litInUse_ = nullptr;
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        SetBlending(blend);
    }

    /// The variant of the lit program for a surface with or without a texture, in use with this
    /// view's uniforms.
    const LitProgram& UseLitProgram(bool textured) {
        const LitProgram& lit = context_.Lit(context_.shadows != nullptr, textured);
        if (&lit == litInUse_) {
            return lit;
        }
        litInUse_ = &lit;
        lit.program.Use();
        ShaderProgram::Set(lit.viewProjection, viewProjection_);
        ShaderProgram::Set(lit.lightDirection, TowardsSun());
        glUniform1f(lit.ambient, Ambient);
        ShaderProgram::Set(lit.mainTexture, SurfaceUnit);
        if (context_.shadows) {
            ShaderProgram::Set(lit.shadowMap, ShadowUnit);
            ShaderProgram::Set(lit.sunViewProjection, sunViewProjection_);
            glActiveTexture(GL_TEXTURE0 + ShadowUnit);
            glBindTexture(GL_TEXTURE_2D, context_.shadows->texture());
            glActiveTexture(GL_TEXTURE0);
        }
        return lit;
    }

    /// The batch program: lines, particles and text, drawn from both sides.
    void UseBatch(bool blend) {
        litInUse_ = nullptr;
        const BatchProgram& batch = context_.Batch(false);
        batch.program.Use();
        ShaderProgram::Set(batch.viewProjection, viewProjection_);
        ShaderProgram::Set(batch.atlas, AtlasUnit);
        context_.atlas.Bind();
        glDisable(GL_CULL_FACE);
        SetBlending(blend);
    }

    static void SetBlending(bool blend) {
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    /// `texture`: the main texture's name, empty for none.
    void DrawMesh(const Ref<Mesh>& mesh, int subMesh, const Matrix4x4& matrix, Color color,
                  const std::string& texture = {}) {
        if (!mesh) {
            return;
        }
        const GpuMesh& gpu = context_.meshes.Get(mesh, context_.frame);
        if (subMesh < 0 || subMesh >= static_cast<int>(gpu.subMeshes.size())) {
            return;
        }
        const GpuMesh::Range range = gpu.subMeshes[static_cast<std::size_t>(subMesh)];
        if (range.count == 0) {
            return;
        }
        const GLuint textureName = texture.empty() ? 0 : context_.textures.Get(texture, TextureWrap::Repeat);
        const LitProgram& lit = UseLitProgram(textureName != 0);
        ShaderProgram::Set(lit.model, matrix);
        // A singular matrix gives zero normals, which the shader draws unlit.
        ShaderProgram::SetMatrix3(lit.normalMatrix, matrix.Inverse().Transpose());
        ShaderProgram::Set(lit.color, color);
        if (textureName != 0) {
            glActiveTexture(GL_TEXTURE0 + SurfaceUnit);
            glBindTexture(GL_TEXTURE_2D, textureName);
            glActiveTexture(GL_TEXTURE0);
        }
        // A mirroring matrix turns the winding of every triangle over.
        glFrontFace(matrix.Determinant() < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(gpu.vertexArray.name());
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(range.first) * sizeof(GLuint)));
        glBindVertexArray(0);
    }

    /// The nearest depth of `opaque`, which is the same in any order; near to far, less of it is
    /// written.
    void DrawOpaqueDepth(std::vector<const RenderFrame::MeshDraw*> opaque) {
        const DepthProgram& depth = context_.Depth();
        depth.program.Use();
        ShaderProgram::Set(depth.viewProjection, viewProjection_);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDepthMask(GL_TRUE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        std::ranges::stable_sort(opaque, std::ranges::less(), [this](const RenderFrame::MeshDraw* draw) {
            return Depth(view_, draw->matrix.MultiplyPoint3x4(draw->mesh->bounds().center));
        });
        for (const RenderFrame::MeshDraw* draw : opaque) {
            DrawDepth(depth, *draw, true);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    void DrawMeshes() {
        std::vector<const RenderFrame::MeshDraw*> opaque;
        std::vector<const RenderFrame::MeshDraw*> transparent;
        for (const int index : view_.meshes) {
            const RenderFrame::MeshDraw& draw = frame_.meshes[static_cast<std::size_t>(index)];
            // Off the screen: it still casts its shadow (drawn above), but shows nothing itself.
            if (!draw.mesh || !Frustum::IntersectsBox(viewVolume_, draw.mesh->bounds(), draw.matrix)) {
                continue;
            }
            (draw.material.color.a < 1.0f ? transparent : opaque).push_back(&draw);
        }
        // Their depth first, then their colours over it in the same order: a pixel is shaded once,
        // for the surface that shows there, where a software renderer would shade every surface drawn
        // over it (most of its work). The order stays, so of two surfaces at one depth the later one
        // still shows.
        if (!opaque.empty()) {
            DrawOpaqueDepth(opaque);
        }
        UseLit(false);
        for (const RenderFrame::MeshDraw* draw : opaque) {
            DrawMesh(draw->mesh, draw->subMesh, draw->matrix, draw->material.color,
                     draw->material.mainTexture);
        }
        std::ranges::stable_sort(
            transparent, std::ranges::greater(),
            [this](const RenderFrame::MeshDraw* draw) { return Depth(view_, draw->matrix.GetPosition()); });
        UseLit(true);
        for (const RenderFrame::MeshDraw* draw : transparent) {
            DrawMesh(draw->mesh, draw->subMesh, draw->matrix, draw->material.color,
                     draw->material.mainTexture);
        }
    }

    /// Each polyline as a ribbon turned towards the camera, its width and colour running along its
    /// length.
    void AddLines() {
        const Vector2 white = context_.atlas.whiteUv();
        for (const int index : view_.lines) {
            const RenderFrame::LineDraw& line = frame_.lines[static_cast<std::size_t>(index)];
            const std::vector<Vector3>& points = line.points;
            if (points.size() < 2) {
                continue;
            }
            std::vector<float> along(points.size(), 0.0f);
            for (std::size_t i = 1; i < points.size(); ++i) {
                along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
            }
            const float length = along.back();
            std::vector<BatchVertex> left;
            std::vector<BatchVertex> right;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const float t = length > 0.0f ? along[i] / length
                                              : static_cast<float>(i) / static_cast<float>(points.size() - 1);
                const Vector3 before = points[i == 0 ? 0 : i - 1];
                const Vector3 after = points[i + 1 == points.size() ? i : i + 1];
                const Vector3 toCamera = view_.position - points[i];
                const Vector3 side = Vector3::Cross(after - before, toCamera).Normalized() *
                                     (Mathf::LerpUnclamped(line.startWidth, line.endWidth, t) * 0.5f);
                const Color color =
                    Color::LerpUnclamped(line.startColor, line.endColor, t) * line.material.color;
                left.push_back({points[i] - side, color, white});
                right.push_back({points[i] + side, color, white});
            }
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                context_.batch.AddQuad(left[i], right[i], right[i + 1], left[i + 1]);
            }
        }
    }

    /// Round billboards facing the camera, far to near.
    void AddParticles() {
        std::vector<const Particle*> particles;
        for (const int index : view_.particleSystems) {
            for (const Particle& particle :
                 frame_.particleSystems[static_cast<std::size_t>(index)].particles) {
                particles.push_back(&particle);
            }
        }
        std::ranges::stable_sort(particles, std::ranges::greater(), [this](const Particle* particle) {
            return Depth(view_, particle->position);
        });
        // The camera's right and up in the world: the first two rows of its rotation.
        const Vector4 row0 = view_.worldToCamera.GetRow(0);
        const Vector4 row1 = view_.worldToCamera.GetRow(1);
        const Vector3 right = Vector3(row0.x, row0.y, row0.z).Normalized();
        const Vector3 up = Vector3(row1.x, row1.y, row1.z).Normalized();
        const AtlasRegion& spot = context_.atlas.spot();
        for (const Particle* particle : particles) {
            const Vector3 x = right * (particle->size * 0.5f);
            const Vector3 y = up * (particle->size * 0.5f);
            const Vector3 p = particle->position;
            const Color c = particle->color;
            context_.batch.AddQuad({p - x - y, c, spot.uvMin}, {p + x - y, c, {spot.uvMax.x, spot.uvMin.y}},
                                   {p + x + y, c, spot.uvMax}, {p - x + y, c, {spot.uvMin.x, spot.uvMax.y}});
        }
    }

    /// Each text centred on its origin in its matrix's x-y plane, one line characterSize high, over its
    /// outline when it has one.
    void AddTexts() {
        const FontFace& face = FontFace::Regular();
        const float lineHeight = face.lineSpacing() * face.Scale(WorldTextPixelsPerEm);
        for (const int index : view_.texts) {
            const RenderFrame::TextDraw& text = frame_.texts[static_cast<std::size_t>(index)];
            const std::vector<TextRun> runs = {
                {text.text, {text.color, WorldTextPixelsPerEm, text.bold, false}}};
            const TextLayout layout = TextLayout::Measure(runs);
            const float scale = text.characterSize / lineHeight;
            TextPlacement placement;
            placement.boxLeft = -layout.size.x * 0.5f;
            placement.boxWidth = layout.size.x;
            placement.alignment = LineAlignment::Center;
            placement.top = layout.size.y * 0.5f;
            placement.toBatch = text.matrix * Matrix4x4::Scale({scale, scale, scale});
            if (text.outlineWidth > 0.0f) {
                TextPlacement outline = placement;
                outline.outlinePixels = Mathf::Max(1, Mathf::RoundToInt(text.outlineWidth * lineHeight));
                outline.outlineColor = text.outlineColor;
                outline.outlineColor.a *= text.color.a;
                AddTextQuads(runs, layout, outline, context_.atlas, context_.batch);
            }
            AddTextQuads(runs, layout, placement, context_.atlas, context_.batch);
        }
    }

    void AddSegment(Vector3 from, Vector3 to, Color color) {
        const Vector2 white = context_.atlas.whiteUv();
        context_.batch.AddSegment({from, color, white}, {to, color, white});
    }

    void AddCircle(const Matrix4x4& matrix, Vector3 centre, Vector3 u, Vector3 v, Color color) {
        for (int i = 0; i < CircleSegments; ++i) {
            const auto at = [&](int k) {
                const float angle =
                    2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(CircleSegments);
                return matrix.MultiplyPoint3x4(centre + u * Mathf::Cos(angle) + v * Mathf::Sin(angle));
            };
            AddSegment(at(i), at(i + 1), color);
        }
    }

    void AddWireCube(const GizmoShape& shape) {
        const Vector3 half = shape.b * 0.5f;
        std::array<Vector3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            const Vector3 sign((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f,
                               (i & 4) != 0 ? 1.0f : -1.0f);
            corners[static_cast<std::size_t>(i)] =
                shape.matrix.MultiplyPoint3x4(shape.a + Vector3::Scale(half, sign));
        }
        // Corners that differ in one sign share an edge.
        for (int i = 0; i < 8; ++i) {
            for (const int bit : {1, 2, 4}) {
                if ((i & bit) == 0) {
                    AddSegment(corners[static_cast<std::size_t>(i)],
                               corners[static_cast<std::size_t>(i | bit)], shape.color);
                }
            }
        }
    }

    void DrawGizmos() {
        for (const GizmoShape& shape : frame_.gizmos) {
            switch (shape.kind) {
                case GizmoShape::Kind::Line:
                    AddSegment(shape.matrix.MultiplyPoint3x4(shape.a), shape.matrix.MultiplyPoint3x4(shape.b),
                               shape.color);
                    break;
                case GizmoShape::Kind::WireSphere:
                    AddCircle(shape.matrix, shape.a, Vector3::right * shape.radius,
                              Vector3::up * shape.radius, shape.color);
                    AddCircle(shape.matrix, shape.a, Vector3::right * shape.radius,
                              Vector3::forward * shape.radius, shape.color);
                    AddCircle(shape.matrix, shape.a, Vector3::up * shape.radius,
                              Vector3::forward * shape.radius, shape.color);
                    break;
                case GizmoShape::Kind::WireCube:
                    AddWireCube(shape);
                    break;
                case GizmoShape::Kind::Sphere:
                case GizmoShape::Kind::Cube:
                case GizmoShape::Kind::Mesh:
                    break;
            }
        }
        UseBatch(true);
        context_.batch.Flush(GL_LINES);
        for (const GizmoShape& shape : frame_.gizmos) {
            UseLit(shape.color.a < 1.0f);
            switch (shape.kind) {
                case GizmoShape::Kind::Sphere:
                    DrawMesh(Mesh::Primitive(PrimitiveType::Sphere), 0,
                             shape.matrix * Matrix4x4::TRS(shape.a, Quaternion::identity,
                                                           Vector3::one * (2.0f * shape.radius)),
                             shape.color);
                    break;
                case GizmoShape::Kind::Cube:
                    DrawMesh(Mesh::Primitive(PrimitiveType::Cube), 0,
                             shape.matrix * Matrix4x4::TRS(shape.a, Quaternion::identity, shape.b),
                             shape.color);
                    break;
                case GizmoShape::Kind::Mesh:
                    for (int subMesh = 0; shape.mesh && subMesh < shape.mesh->subMeshCount(); ++subMesh) {
                        DrawMesh(shape.mesh, subMesh, shape.matrix, shape.color);
                    }
                    break;
                case GizmoShape::Kind::Line:
                case GizmoShape::Kind::WireSphere:
                case GizmoShape::Kind::WireCube:
                    break;
            }
        }
    }

    DrawContext& context_;
    const RenderFrame& frame_;
    const RenderFrame::CameraView& view_;
    Matrix4x4 viewProjection_;
    Frustum::Planes viewVolume_;
    Matrix4x4 sunViewProjection_ = Matrix4x4::identity;
    /// The lit program in use, none while another one is.
    const LitProgram* litInUse_ = nullptr;
};

}  // namespace

void DrawCameraView(DrawContext& context, const RenderFrame& frame, const RenderFrame::CameraView& view,
                    bool clearColor) {
    WorldPass(context, frame, view).Draw(clearColor);
}

}  // namespace Engine::detail
