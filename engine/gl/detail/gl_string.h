#pragma once

#include <epoxy/gl.h>

#include <string>

namespace Engine::detail {

/// The context's text for `name` (GL_RENDERER, GL_VERSION, ...); "?" when it gives none.
inline std::string GlString(GLenum name) {
    const GLubyte* value = glGetString(name);
    return value == nullptr ? std::string("?") : std::string(reinterpret_cast<const char*>(value));
}

}  // namespace Engine::detail
