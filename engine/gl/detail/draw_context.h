#pragma once

#include "engine/gl/detail/draw_batch.h"
#include "engine/gl/detail/glyph_atlas.h"
#include "engine/gl/detail/mesh_cache.h"
#include "engine/gl/detail/render_targets.h"
#include "engine/gl/detail/shader_program.h"
#include "engine/gl/detail/texture_cache.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>

namespace Engine::detail {

/// A variant of the lit program with its uniforms (-1 for those it has not).
struct LitProgram {
    LitProgram(bool shadowed, bool textured);

    ShaderProgram program;
    GLint model;
    GLint viewProjection;
    GLint normalMatrix;
    GLint color;
    GLint lightDirection;
    GLint ambient;
    GLint mainTexture;
    GLint sunViewProjection;
    GLint shadowMap;
};

/// The depth program with its uniforms.
struct DepthProgram {
    DepthProgram();

    ShaderProgram program;
    GLint model;
    GLint viewProjection;
};

/// A variant of the batch program, for coverage in the atlas or for a picture, with its uniforms.
struct BatchProgram {
    explicit BatchProgram(bool picture);

    ShaderProgram program;
    GLint viewProjection;
    GLint atlas;
};

/// The texture units: the batch program's atlas or sprite, surfaces' main textures, the sun's depth.
enum TextureUnit : GLint { AtlasUnit = 0, SurfaceUnit = 1, ShadowUnit = 2 };

/// What the passes draw with, made once with the context.
struct DrawContext {
    /// The variant of the lit program for surfaces shadowed or not and textured or not, the depth
    /// program and the batch program's variants, each made on first use (or by BuildPrograms).
    [[nodiscard]] const LitProgram& Lit(bool shadowed, bool textured);
    [[nodiscard]] const DepthProgram& Depth();
    [[nodiscard]] const BatchProgram& Batch(bool picture);
    /// Makes every program variant not made yet.
    void BuildPrograms();

    std::array<std::unique_ptr<LitProgram>, 4> litPrograms;
    std::unique_ptr<DepthProgram> depthProgram;
    std::array<std::unique_ptr<BatchProgram>, 2> batchPrograms;
    MeshCache meshes;
    GlyphAtlas atlas;
    DrawBatch batch;
    TextureCache textures;
    /// Counts the frames drawn, for the mesh cache.
    int frame = 0;
    /// Whether debug lines and gizmos are drawn.
    bool debugDraw = false;
    /// The sun's depth map, made while shadows are on; none: no shadows.
    std::unique_ptr<ShadowMap> shadows;
    /// What the frame is drawn into (0: the window's back buffer), and its size.
    GLuint target = 0;
    int width = 0;
    int height = 0;
};

}  // namespace Engine::detail
