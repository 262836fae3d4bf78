#pragma once

#include "engine/gl/detail/gl_handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <epoxy/gl.h>

#include <vector>

namespace Engine::detail {

/// A vertex of the batch program: a position, a colour and where the glyph atlas's coverage is read.
struct BatchVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

/// Vertices gathered on the CPU and drawn in one call with the batch program: lines, particles,
/// text and interface quads.
class DrawBatch {
  public:
    DrawBatch();

    void Clear() noexcept { vertices_.clear(); }
    [[nodiscard]] bool empty() const noexcept { return vertices_.empty(); }

    void Add(const BatchVertex& vertex) { vertices_.push_back(vertex); }
    /// Two triangles over the corners in order around the quad (a, b, c, d).
    void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    /// One segment for GL_LINES.
    void AddSegment(const BatchVertex& a, const BatchVertex& b);

    /// Uploads what was added and draws it as `mode` (GL_TRIANGLES or GL_LINES) with the program and
    /// the state in force, then clears the batch.
    void Flush(GLenum mode);

  private:
    GlHandle vertexArray_;
    GlHandle buffer_;
    std::vector<BatchVertex> vertices_;
};

}  // namespace Engine::detail
