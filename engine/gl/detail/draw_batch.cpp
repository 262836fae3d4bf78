/*
 * Collects vertices in a CPU vector and turns them into one upload and one draw call. The
 * constructor records the attribute layout in the vertex array once, adding vertices touches no GL
 * state, and Flush does the upload, the draw and the emptying.
 */
#include "engine/gl/detail/draw_batch.h"

#include <cstddef>
#include <type_traits>

namespace Engine::detail {

// The three attribute pointers rely on this: 3 + 4 + 2 floats, 36 bytes a vertex, with no padding.
static_assert(std::is_standard_layout_v<BatchVertex> && sizeof(BatchVertex) == 9 * sizeof(float),
              "BatchVertex is uploaded as nine packed floats");

DrawBatch::DrawBatch() : vertexArray_(GlHandle::Kind::VertexArray), buffer_(GlHandle::Kind::Buffer) {
    // Bound before the attribute calls, which store the layout and the current array buffer in it.
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
    constexpr auto Stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, BufferOffset(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, Stride, BufferOffset(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, Stride, BufferOffset(offsetof(BatchVertex, uv)));
    glBindVertexArray(0);
}

void DrawBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                        const BatchVertex& d) {
    // Six vertices: triangles a-b-c and a-c-d share the diagonal a-c, so a batch of quads must be
    // flushed as GL_TRIANGLES.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void DrawBatch::AddSegment(const BatchVertex& a, const BatchVertex& b) {
    vertices_.insert(vertices_.end(), {a, b});
}

void DrawBatch::Flush(GLenum mode) {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
    // Orphaned each time, so the driver need not wait for the previous draw from this buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Clearing keeps the vector's capacity for the next batch.
    vertices_.clear();
}

}  // namespace Engine::detail
