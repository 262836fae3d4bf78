#pragma once

namespace Engine::detail {

/// GLSL 3.30 core sources of the backend's programs.
struct Shaders {
    /// Meshes: one directional light, shadowed through the sun's depth map (SHADOWED), and an ambient
    /// term over the material's colour, times its main texture (TEXTURED); vertices without a normal
    /// take the colour unlit. Without their version line: it goes first, then the two definitions.
    static const char* const LitVertex;
    static const char* const LitFragment;
    /// Depth only: the sun's depth map, and a view's depth before its colours.
    static const char* const DepthVertex;
    static const char* const DepthFragment;
    /// Everything else (lines, particles, text, interface quads): a vertex colour times the coverage
    /// the glyph atlas holds at the vertex's texture coordinate, or, for a sprite (PICTURE), times its
    /// picture. The fragment stage without its version line, which goes first, then the definition.
    static const char* const BatchVertex;
    static const char* const BatchFragment;
};

}  // namespace Engine::detail
