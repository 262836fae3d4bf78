#pragma once

#include "engine/gl/detail/draw_batch.h"
#include "engine/gl/detail/glyph_atlas.h"
#include "engine/gl/detail/mesh_cache.h"
#include "engine/gl/detail/render_targets.h"
#include "engine/gl/detail/shader_program.h"
#include "engine/gl/detail/texture_cache.h"

#include <epoxy/gl.h>

#include <memory>

namespace Engine::detail {

/// The lit program with its uniforms.
struct LitProgram {
    LitProgram();

    ShaderProgram program;
    GLint model;
    GLint viewProjection;
    GLint normalMatrix;
    GLint color;
    GLint lightDirection;
    GLint ambient;
    GLint textured;
    GLint mainTexture;
    GLint sunViewProjection;
    GLint shadowed;
    GLint shadowMap;
};

/// The depth program with its uniforms.
struct DepthProgram {
    DepthProgram();

    ShaderProgram program;
    GLint model;
    GLint sunViewProjection;
};

/// The batch program with its uniforms.
struct BatchProgram {
    BatchProgram();

    ShaderProgram program;
    GLint viewProjection;
    GLint atlas;
    GLint picture;
};

/// The texture units: the batch program's atlas or sprite, surfaces' main textures, the sun's depth.
enum TextureUnit : GLint { AtlasUnit = 0, SurfaceUnit = 1, ShadowUnit = 2 };

/// What the passes draw with, made once with the context.
struct DrawContext {
    LitProgram lit;
    DepthProgram depth;
    BatchProgram batchProgram;
    MeshCache meshes;
    GlyphAtlas atlas;
    DrawBatch batch;
    TextureCache textures;
    /// Counts the frames drawn, for the mesh cache.
    int frame = 0;
    /// Whether debug lines and gizmos are drawn.
    bool debugDraw = false;
    /// The sun's depth map; none: no shadows.
    std::unique_ptr<ShadowMap> shadows;
    /// What the frame is drawn into (0: the window's back buffer), and its size.
    GLuint target = 0;
    int width = 0;
    int height = 0;
};

}  // namespace Engine::detail
