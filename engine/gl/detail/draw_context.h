#pragma once

#include "engine/gl/detail/draw_batch.h"
#include "engine/gl/detail/glyph_atlas.h"
#include "engine/gl/detail/mesh_cache.h"
#include "engine/gl/detail/shader_program.h"
#include "engine/gl/detail/texture_cache.h"

#include <epoxy/gl.h>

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
};

/// The batch program with its uniforms.
struct BatchProgram {
    BatchProgram();

    ShaderProgram program;
    GLint viewProjection;
    GLint atlas;
    GLint picture;
};

/// What the passes draw with, made once with the context.
struct DrawContext {
    LitProgram lit;
    BatchProgram batchProgram;
    MeshCache meshes;
    GlyphAtlas atlas;
    DrawBatch batch;
    TextureCache textures;
    /// Counts the frames drawn, for the mesh cache.
    int frame = 0;
    /// Whether debug lines and gizmos are drawn.
    bool debugDraw = false;
};

}  // namespace Engine::detail
