#pragma once

#include "engine/gl/detail/gl_handle.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace Engine::detail {

/// How a texture's edges are sampled.
enum class TextureWrap : std::uint8_t {
    /// Sprites: the edge pixels stretch, nothing of the other side bleeds in.
    Clamp,
    /// Surfaces: the picture tiles.
    Repeat,
};

/// The textures drawn, on the GPU: each name's picture (Texture::Load, decoded once) goes up on first
/// use with mipmaps, rows turned so that texture coordinate (0, 0) is its bottom left, and stays. An
/// upload leaves the texture bindings as they were.
class TextureCache {
  public:
    /// The texture object of `name`; 0 (draw untextured) when it does not load, which is logged once
    /// per name: files check their names when they are read, so only a name set by code gets here.
    [[nodiscard]] GLuint Get(const std::string& name, TextureWrap wrap);

  private:
    std::map<std::pair<std::string, TextureWrap>, GlHandle> textures_;
    std::set<std::string> failed_;
};

}  // namespace Engine::detail
