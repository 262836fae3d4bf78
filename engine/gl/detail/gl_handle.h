#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace Engine::detail {

/// An offset into the bound buffer, in bytes, as the vertex attribute and draw calls take it.
inline const void* BufferOffset(std::size_t bytes) noexcept {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's own convention
}

/// One OpenGL object name, deleted with the object when the handle goes; move-only. Needs the
/// context it was made in to be current when made and when deleted.
class GlHandle {
  public:
    enum class Kind : std::uint8_t {
        Buffer,
        VertexArray,
        Texture,
        Shader,
        Program,
        Framebuffer,
        Renderbuffer
    };

    GlHandle() = default;
    /// Makes a new object of `kind`; `shaderType` for shaders only (GL_VERTEX_SHADER, ...).
    explicit GlHandle(Kind kind, GLenum shaderType = 0);
    ~GlHandle();
    GlHandle(GlHandle&& other) noexcept;
    GlHandle& operator=(GlHandle&& other) noexcept;
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    /// 0 for an empty handle.
    [[nodiscard]] GLuint name() const noexcept { return name_; }

  private:
    void Release() noexcept;

    Kind kind_ = Kind::Buffer;
    GLuint name_ = 0;
};

/// Puts back the 2D texture that was bound to the active unit when it was made. An upload binds the
/// texture it fills, and a draw gathered before it but made after it would otherwise read that one.
class TextureBindingGuard {
  public:
    TextureBindingGuard() noexcept { glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound_); }
    ~TextureBindingGuard() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound_)); }
    TextureBindingGuard(const TextureBindingGuard&) = delete;
    TextureBindingGuard& operator=(const TextureBindingGuard&) = delete;

  private:
    GLint bound_ = 0;
};

}  // namespace Engine::detail
