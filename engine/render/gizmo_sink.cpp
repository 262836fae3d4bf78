/*
 * Records shapes instead of drawing them: each Draw method fills in a GizmoShape, and Add stamps
 * it with the current colour and matrix, so later changes to those do not affect shapes already
 * recorded.
 */
#include "engine/render/gizmo_sink.h"

#include "base/assert.h"

#include <utility>

namespace Engine {

void GizmoSink::Add(GizmoShape shape) {
    shape.color = color_;
    shape.matrix = matrix_;
    shapes_.push_back(std::move(shape));
}

void GizmoSink::DrawLine(Vector3 from, Vector3 to) {
    // The values follow the order of GizmoShape's fields: kind, color, matrix, a, b, radius, mesh.
    // The empty colour and matrix are overwritten in Add.
    Add({GizmoShape::Kind::Line, {}, {}, from, to, 0.0f, {}});
}

void GizmoSink::DrawSphere(Vector3 center, float radius) {
    Add({GizmoShape::Kind::Sphere, {}, {}, center, {}, radius, {}});
}

void GizmoSink::DrawWireSphere(Vector3 center, float radius) {
    Add({GizmoShape::Kind::WireSphere, {}, {}, center, {}, radius, {}});
}

void GizmoSink::DrawCube(Vector3 center, Vector3 size) {
    Add({GizmoShape::Kind::Cube, {}, {}, center, size, 0.0f, {}});
}

void GizmoSink::DrawWireCube(Vector3 center, Vector3 size) {
    Add({GizmoShape::Kind::WireCube, {}, {}, center, size, 0.0f, {}});
}

void GizmoSink::DrawMesh(const Ref<Mesh>& mesh) {
    ZELTO_ASSERT(mesh, "a gizmo mesh needs a mesh");
    Add({GizmoShape::Kind::Mesh, {}, {}, {}, {}, 0.0f, mesh});
}

}  // namespace Engine
