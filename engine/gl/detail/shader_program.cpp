/*
 * Builds a GLSL program from two source strings and writes its uniforms. The constructor compiles
 * both stages, then links them, and throws when a step fails, so an object that exists holds a
 * linked program. Locations looked up by name go to the static setters, which take no program:
 * they write to whichever one is current, so Use() has to come first.
 */
#include "engine/gl/detail/shader_program.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::detail {
namespace {

// GL has separate queries for shaders and programs, so `program` must match the kind of `object`.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the closing null and is 0 when there is no log; the single
    // zeroed char then gives an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    }
    return log.data();
}

GlHandle Compile(std::string_view name, GLenum stage, const char* source) {
    GlHandle shader(GlHandle::Kind::Shader, stage);
    glShaderSource(shader.name(), 1, &source, nullptr);
    glCompileShader(shader.name());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.name(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        throw std::runtime_error(
            "OpenGL: the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of " +
            std::string(name) + " does not compile: " + InfoLog(shader.name(), false));
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource)
    : program_(GlHandle::Kind::Program) {
    const GlHandle vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GlHandle fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program_.name(), vertex.name());
    glAttachShader(program_.name(), fragment.name());
    glLinkProgram(program_.name());
    // Once linked, the program no longer needs its shader objects. Left attached, they would stay
    // alive after their deletion for as long as the program does.
    glDetachShader(program_.name(), vertex.name());
    glDetachShader(program_.name(), fragment.name());
    GLint linked = GL_FALSE;
    glGetProgramiv(program_.name(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw std::runtime_error("OpenGL: the program " + std::string(name) +
                                 " does not link: " + InfoLog(program_.name(), true));
    }
}

// glUniform* calls silently ignore location -1, so a uniform missing from one variant can still be
// set.
GLint ShaderProgram::Location(const char* uniform) const {
    return glGetUniformLocation(program_.name(), uniform);
}

void ShaderProgram::Set(GLint location, const Matrix4x4& matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.Data());
}

void ShaderProgram::Set(GLint location, Color color) {
    glUniform4f(location, color.r, color.g, color.b, color.a);
}

void ShaderProgram::Set(GLint location, Vector3 vector) {
    glUniform3f(location, vector.x, vector.y, vector.z);
}

void ShaderProgram::Set(GLint location, int value) {
    glUniform1i(location, value);
}

// Matrix data runs column by column, four floats each, so indices 3, 7 and 11 (the bottom row) and
// the last column are skipped.
void ShaderProgram::SetMatrix3(GLint location, const Matrix4x4& matrix) {
    const float* m = matrix.Data();
    const float upper[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
    glUniformMatrix3fv(location, 1, GL_FALSE, upper);
}

}  // namespace Engine::detail
