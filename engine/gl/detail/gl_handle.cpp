/*
 * Creates and deletes one GL object per handle, choosing the GL call by the stored kind. Name 0
 * marks an empty handle: a move leaves it behind in the source, and Release skips it, so a name
 * handed on is deleted only by its last holder.
 */
#include "engine/gl/detail/gl_handle.h"

#include <utility>

namespace Engine::detail {

GlHandle::GlHandle(Kind kind, GLenum shaderType) : kind_(kind) {
    switch (kind) {
        case Kind::Buffer:
            glGenBuffers(1, &name_);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &name_);
            break;
        case Kind::Texture:
            glGenTextures(1, &name_);
            break;
        case Kind::Shader:
            // The one kind that uses `shaderType`; the others ignore it.
            name_ = glCreateShader(shaderType);
            break;
        case Kind::Program:
            name_ = glCreateProgram();
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &name_);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &name_);
            break;
    }
}

GlHandle::~GlHandle() {
    Release();
}

GlHandle::GlHandle(GlHandle&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}

GlHandle& GlHandle::operator=(GlHandle&& other) noexcept {
    // Without this test a self-move would delete the object and leave the handle empty.
    if (this != &other) {
        // Comes before `kind_` changes, since Release picks the delete call by it: a texture's
        // name must not reach glDeleteBuffers because a buffer is moving in.
        Release();
        kind_ = other.kind_;
        name_ = std::exchange(other.name_, 0);
    }
    return *this;
}

void GlHandle::Release() noexcept {
    if (name_ == 0) {
        return;
    }
    switch (kind_) {
        case Kind::Buffer:
            glDeleteBuffers(1, &name_);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &name_);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &name_);
            break;
        case Kind::Shader:
            glDeleteShader(name_);
            break;
        case Kind::Program:
            glDeleteProgram(name_);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &name_);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &name_);
            break;
    }
    // Makes a second Release do nothing.
    name_ = 0;
}

}  // namespace Engine::detail
