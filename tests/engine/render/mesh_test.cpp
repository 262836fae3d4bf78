/*
 * Tests mesh data at three levels: the shape of the built-in primitives, the rules for filling a
 * mesh by hand, and the errors for bad mesh names in scene files. Primitives are measured from
 * their own triangles, which shows their size, winding and closedness without comparing vertex
 * lists. A mesh made by hand gets its vertices first, because triangles and normals are checked
 * against them.
 */
#include "engine/render/mesh.h"

#include "engine/assets/resources.h"
#include "engine/math/mathf.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {
namespace {

using Testing::Near;

class MeshTest : public Testing::RenderTest {};

TEST_F(MeshTest, BuildsClosedOutwardFacingPrimitivesOfTheDocumentedSizes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        /// The enclosed volume for closed shapes; 0 for the flat ones, which face `facing`.
        double volume;
        Vector3 facing;
    };
    const double pi = 3.14159265358979;
    // The round shapes have radius 0.5. The capsule is a full sphere, 0.524, plus a cylinder of
    // height 1, 0.785, about 1.309 in all; the cylinder is 2 high, about 1.571.
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, 1.0, {}},
        {PrimitiveType::Sphere, {1, 1, 1}, 4.0 / 3.0 * pi * 0.125, {}},
        {PrimitiveType::Capsule, {1, 2, 1}, 4.0 / 3.0 * pi * 0.125 + pi * 0.25, {}},
        {PrimitiveType::Cylinder, {1, 2, 1}, pi * 0.25 * 2.0, {}},
        {PrimitiveType::Plane, {10, 0, 10}, 0.0, Vector3::up},
        {PrimitiveType::Quad, {1, 1, 0}, 0.0, Vector3::back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Ref<Mesh> mesh = Mesh::Primitive(c.type);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->isPrimitive());
        EXPECT_TRUE(Near(mesh->bounds().center, Vector3::zero, 1e-5f));
        EXPECT_TRUE(Near(mesh->bounds().size(), c.size, 1e-5f));
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        for (const Vector3 normal : mesh->normals()) {
            ASSERT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
        }
        ASSERT_EQ(mesh->subMeshCount(), 1);
        const std::vector<int>& triangles = mesh->GetTriangles(0);
        ASSERT_FALSE(triangles.empty());
        ASSERT_EQ(triangles.size() % 3, 0U);
        double volume = 0.0;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            // A bad index makes at() throw and fails the test. A negative one does so too, since
            // the cast turns it into a huge number.
            const Vector3 a = mesh->vertices().at(static_cast<std::size_t>(triangles[i]));
            const Vector3 b = mesh->vertices().at(static_cast<std::size_t>(triangles[i + 1]));
            const Vector3 cc = mesh->vertices().at(static_cast<std::size_t>(triangles[i + 2]));
            // The cross product points to the side the triangle faces, by its winding. A zero
            // length would mean a triangle without area, which has no direction to check.
            const Vector3 face = Vector3::Cross(b - a, cc - a);
            ASSERT_GT(face.Magnitude(), 0.0f);
            if (c.volume > 0.0) {
                // Convex shapes around the origin: every face looks away from it.
                ASSERT_GT(Vector3::Dot(face, a + b + cc), 0.0f) << "triangle " << i / 3;
                // Adds the signed volume of the tetrahedron from the origin to this triangle. Flat
                // facets enclose slightly less than a true curve, hence the 3% tolerance below;
                // for flat shapes the sum stays 0.
                volume += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, cc))) / 6.0;
            } else {
                ASSERT_TRUE(Near(face.Normalized(), c.facing, 1e-5f)) << "triangle " << i / 3;
            }
        }
        // The signed volume is the shape's only when the surface is closed and wound outward.
        EXPECT_NEAR(volume, c.volume, c.volume * 0.03);
    }
}

TEST_F(MeshTest, SharesEachPrimitive) {
    // Both calls return the same mesh, so an edit through one reference would change it for every
    // user.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere)->name(), "Sphere");
#ifndef NDEBUG
    const Ref<Mesh> cube = Mesh::Primitive(PrimitiveType::Cube);
    // Editing a shared primitive is refused before anything changes: the cube keeps its 24
    // vertices.
    EXPECT_THROW(cube->SetVertices({}), Zelto::TestSupport::AssertionFailure);
    EXPECT_EQ(cube->vertices().size(), 24U);
#endif
}

TEST_F(MeshTest, HoldsTheSubMeshesAndBoundsItIsGiven) {
    const Ref<Mesh> mesh = Mesh::Create("Fan");
    // A new mesh starts with one empty sub-mesh and default bounds.
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->bounds(), Bounds());
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, -4}});
    // Setting vertices updates the bounds by itself. Here x spans 0 to 2, y 0 to 3 and z -4 to 0,
    // which puts the centre at (1, 1.5, -2).
    EXPECT_TRUE(Near(mesh->bounds().center, {1, 1.5f, -2}, 0.0f));
    EXPECT_TRUE(Near(mesh->bounds().size(), {2, 3, 4}, 0.0f));
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles({0, 1, 2}, 0);
    // Sub-meshes can be filled in any order; number 1 is skipped and stays empty.
    mesh->SetTriangles({0, 2, 3, 0, 3, 1}, 2);
    EXPECT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    EXPECT_EQ(mesh->GetTriangles(2).size(), 6U);
    // Shrinking drops the last sub-meshes and leaves the first one's triangles alone.
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 3U);
#ifndef NDEBUG
    // With four vertices the highest index is 3. The calls after it break the other rules: indices
    // come in threes, the sub-mesh must exist (only 0 is left), and there must be one normal for
    // each vertex.
    EXPECT_THROW(mesh->SetTriangles({0, 1, 4}, 0), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(mesh->SetTriangles({0, 1}, 0), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(mesh->SetTriangles({0, 1, 2}, 1), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(mesh->SetNormals({Vector3::up}), Zelto::TestSupport::AssertionFailure);
#endif
}

TEST_F(MeshTest, NamesPrimitivesInSceneFiles) {
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_render");
    struct Case {
        const char* scene;
        const char* message;
    };
    // One scene names a shape that is no primitive, the other gives a number where a name belongs.
    // Both messages lead with the object and the field, so the mistake can be found in the file.
    const Case cases[] = {
        {"scenes/errors/cone", "/Cone: MeshFilter.sharedMesh: \"Cone\" is not one of"},
        {"scenes/errors/mesh_number", "/Box: MeshFilter.sharedMesh: expected the name of a primitive mesh"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Testing::LoadFails(c.scene, c.message));
    }
}

}  // namespace
}  // namespace Engine
