#pragma once

#include "engine/gl/detail/gl_handle.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

#include <epoxy/gl.h>

#include <string_view>

namespace Engine::detail {

/// A linked vertex and fragment shader pair. Throws std::runtime_error with the driver's log when a
/// stage does not compile or the pair does not link.
class ShaderProgram {
  public:
    /// `name` names the program in error messages.
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(program_.name()); }
    /// -1 for a uniform the program does not use.
    [[nodiscard]] GLint Location(const char* uniform) const;

    /// Set on the program in use.
    static void Set(GLint location, const Matrix4x4& matrix);
    static void Set(GLint location, Color color);
    static void Set(GLint location, Vector3 vector);
    static void Set(GLint location, int value);
    /// The upper 3x3 part of `matrix`.
    static void SetMatrix3(GLint location, const Matrix4x4& matrix);

  private:
    GlHandle program_;
};

}  // namespace Engine::detail
