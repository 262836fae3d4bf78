/*
 * Records gizmo shapes in a sink and reads them back in drawing order. Each shape takes the colour
 * and matrix set at the time it is drawn, so later changes do not reach shapes already kept.
 */
#include "engine/render/gizmo_sink.h"

#include "engine/render/mesh.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Kind = GizmoShape::Kind;

TEST(GizmoSinkTest, KeepsEachShapeWithTheColourAndMatrixInForce) {
    GizmoSink sink;
    // Drawn before any setter runs, so it must carry the defaults, white and the identity matrix.
    sink.DrawLine({0, 0, 0}, {1, 0, 0});
    sink.SetColor(Color::magenta);
    const Matrix4x4 shrink = Matrix4x4::Scale({0.9f, 0.9f, 0.9f});
    sink.SetMatrix(shrink);
    sink.DrawWireSphere({0, 1, 0}, 0.5f);
    sink.DrawWireCube({0, 0, 0}, {10, 3, 10});
    sink.DrawCube({1, 1, 1}, {2, 2, 2});
    sink.DrawMesh(Mesh::Primitive(PrimitiveType::Cube));

    ASSERT_EQ(sink.shapes().size(), 5U);
    const GizmoShape& line = sink.shapes()[0];
    EXPECT_EQ(line.kind, Kind::Line);
    EXPECT_EQ(line.color, Color::white);
    EXPECT_EQ(line.matrix, Matrix4x4::identity);
    // The second vector depends on the kind: the end point for a line, the full size for a wire
    // cube.
    EXPECT_EQ(line.b, Vector3(1, 0, 0));
    EXPECT_EQ(sink.shapes()[1].kind, Kind::WireSphere);
    EXPECT_EQ(sink.shapes()[1].radius, 0.5f);
    EXPECT_EQ(sink.shapes()[1].color, Color::magenta);
    EXPECT_EQ(sink.shapes()[2].kind, Kind::WireCube);
    EXPECT_EQ(sink.shapes()[2].b, Vector3(10, 3, 10));
    EXPECT_EQ(sink.shapes()[3].kind, Kind::Cube);
    EXPECT_EQ(sink.shapes()[4].kind, Kind::Mesh);
    EXPECT_EQ(sink.shapes()[4].matrix, shrink);
    EXPECT_EQ(sink.shapes()[4].mesh, Mesh::Primitive(PrimitiveType::Cube));

    // Clearing drops the shapes but keeps the current colour.
    sink.Clear();
    EXPECT_TRUE(sink.shapes().empty());
    EXPECT_EQ(sink.color(), Color::magenta);
#ifndef NDEBUG
    // An empty mesh is refused by an assertion, checked only in builds without NDEBUG.
    EXPECT_THROW(sink.DrawMesh({}), Zelto::TestSupport::AssertionFailure);
#endif
}

}  // namespace
}  // namespace Engine
