/*
 * Generates the vertices, normals, texture coordinates and triangles of the primitive shapes.
 * BuildPrimitive picks a shape, which is put together in a Builder from flat grids, surfaces of
 * revolution and discs, and Fill then hands the result to the mesh. Grids get their winding from
 * the order of their edge vectors, while the round parts have each triangle turned to agree with
 * its vertices' normals.
 */
#include "engine/render/detail/primitive_meshes.h"

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine::detail {
namespace {

/// Around the round primitives.
constexpr int Segments = 24;
/// Pole to pole on the sphere and the capsule.
constexpr int Rings = 16;

// Collects geometry in three parallel vertex lists and one list of indices into them. Each Add
// method for a part starts at the current vertex count, so parts can be combined in one mesh. Fill
// moves the lists out, so it is the last call on a builder.
class Builder {
  public:
    /// A flat grid of `divisions` x `divisions` quads centred on `center`, spanning `u` and `v` (full
    /// edge vectors) and facing Cross(u, v).
    void AddGrid(Vector3 center, Vector3 u, Vector3 v, int divisions) {
        // The edges need not be of unit length: the plane's are 10 long, which makes the raw cross
        // product 100 long.
        const Vector3 normal = Vector3::Cross(u, v).Normalized();
        const int first = Count();
        for (int i = 0; i <= divisions; ++i) {
            for (int j = 0; j <= divisions; ++j) {
                const float a = static_cast<float>(i) / static_cast<float>(divisions);
                const float b = static_cast<float>(j) / static_cast<float>(divisions);
                // The texture's x runs along v and its y along u.
                Add(center + u * (a - 0.5f) + v * (b - 0.5f), normal, {b, a});
            }
        }
        // Vertices lie row by row, one more to a row than there are quads. With 10 divisions a row
        // is 11, so the quad at i = 2, j = 3 has p00 = first + 25 and p10 = first + 36.
        const int row = divisions + 1;
        for (int i = 0; i < divisions; ++i) {
            for (int j = 0; j < divisions; ++j) {
                const int p00 = first + i * row + j;
                const int p10 = p00 + row;
                const int p01 = p00 + 1;
                const int p11 = p10 + 1;
                // Cross(u, v) faces outward: (p00, p10, p01) and (p10, p11, p01).
                Triangle(p00, p10, p01);
                Triangle(p10, p11, p01);
            }
        }
    }

    /// Rings of a surface of revolution about y: ring r at height heights[r] with radius radii[r] and
    /// normals leaning by normalY[r] (the y part of the unit normal); joined by quads, wound outward.
    void AddRevolution(const std::vector<float>& heights, const std::vector<float>& radii,
                       const std::vector<float>& normalY, const std::vector<float>& vCoordinates) {
        const int first = Count();
        const int rings = static_cast<int>(heights.size());
        for (int r = 0; r < rings; ++r) {
            // The horizontal part that completes a unit normal: a y part of 0.6 leaves 0.8. Max
            // keeps rounding near a pole from putting a negative number under the root.
            const float horizontal = Mathf::Sqrt(Mathf::Max(
                0.0f, 1.0f - normalY[static_cast<std::size_t>(r)] * normalY[static_cast<std::size_t>(r)]));
            // Goes up to Segments inclusive: the last vertex repeats the first position, but with
            // a texture x of 1 instead of 0, so the texture does not run backwards across the last
            // quad. A ring therefore has 25 vertices.
            for (int s = 0; s <= Segments; ++s) {
                const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(Segments);
                const float c = Mathf::Cos(angle);
                const float sn = Mathf::Sin(angle);
                const float radius = radii[static_cast<std::size_t>(r)];
                Add({c * radius, heights[static_cast<std::size_t>(r)], sn * radius},
                    Vector3{c * horizontal, normalY[static_cast<std::size_t>(r)], sn * horizontal}
                        .Normalized(),
                    {static_cast<float>(s) / static_cast<float>(Segments),
                     vCoordinates[static_cast<std::size_t>(r)]});
            }
        }
        const int row = Segments + 1;
        for (int r = 0; r + 1 < rings; ++r) {
            for (int s = 0; s < Segments; ++s) {
                // Vertex a + row is the same segment on the next ring. OrientedTriangle settles
                // the winding, so the heights may run upward or downward.
                const int a = first + r * row + s;
                OrientedTriangle(a, a + row, a + 1);
                OrientedTriangle(a + row, a + row + 1, a + 1);
            }
        }
    }

    /// A flat disc at height y facing up (`up`) or down.
    void AddDisc(float y, float radius, bool up) {
        const Vector3 normal = up ? Vector3::up : Vector3::down;
        const int centre = Count();
        Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        for (int s = 0; s <= Segments; ++s) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(Segments);
            // Maps the disc to the circle that fits in the texture: angle 0 lands on (1, 0.5).
            Add({Mathf::Cos(angle) * radius, y, Mathf::Sin(angle) * radius}, normal,
                {0.5f + Mathf::Cos(angle) * 0.5f, 0.5f + Mathf::Sin(angle) * 0.5f});
        }
        for (int s = 0; s < Segments; ++s) {
            // The rim starts at centre + 1. The last triangle uses centre + 24 and centre + 25,
            // the latter being the repeated first rim vertex, which closes the disc.
            OrientedTriangle(centre, centre + 1 + s, centre + 2 + s);
        }
    }

    void Fill(Mesh& mesh) {
        mesh.SetVertices(std::move(vertices_));
        mesh.SetNormals(std::move(normals_));
        mesh.SetUv(std::move(uv_));
        mesh.SetTriangles(std::move(triangles_), 0);
    }

  private:
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(vertices_.size()); }

    // The way every vertex goes in, which keeps the three lists equally long and lets one index
    // serve them all.
    void Add(Vector3 position, Vector3 normal, Vector2 uv) {
        vertices_.push_back(position);
        normals_.push_back(normal);
        uv_.push_back(uv);
    }

    void Triangle(int a, int b, int c) { triangles_.insert(triangles_.end(), {a, b, c}); }

    /// Winds the triangle to face along its vertices' normals; drops one without area (at a pole).
    void OrientedTriangle(int a, int b, int c) {
        const Vector3 pa = vertices_[static_cast<std::size_t>(a)];
        const Vector3 face = Vector3::Cross(vertices_[static_cast<std::size_t>(b)] - pa,
                                            vertices_[static_cast<std::size_t>(c)] - pa);
        // Compares a squared length: the cross product is twice the triangle's area, so areas up
        // to about 5e-7 are dropped. An exact test for 0 would not do, as the sine of a rounded pi
        // is not quite 0 and leaves the bottom pole's vertices slightly apart.
        if (face.SqrMagnitude() <= 1e-12f) {
            return;
        }
        // Left unnormalized, since only the sign of the dot product matters.
        const Vector3 normal = normals_[static_cast<std::size_t>(a)] + normals_[static_cast<std::size_t>(b)] +
                               normals_[static_cast<std::size_t>(c)];
        if (Vector3::Dot(face, normal) >= 0.0f) {
            Triangle(a, b, c);
        } else {
            // Swapping two corners reverses the way the triangle faces.
            Triangle(a, c, b);
        }
    }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
};

void BuildCube(Builder& builder) {
    // Each face spans u and v with Cross(u, v) along its outward normal.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3::right * 0.5f, Vector3::up, Vector3::forward},
        {Vector3::left * 0.5f, Vector3::forward, Vector3::up},
        {Vector3::up * 0.5f, Vector3::forward, Vector3::right},
        {Vector3::down * 0.5f, Vector3::right, Vector3::forward},
        {Vector3::forward * 0.5f, Vector3::right, Vector3::up},
        {Vector3::back * 0.5f, Vector3::up, Vector3::right},
    }};
    // One division gives each face 4 vertices of its own, 24 in all, so the normals stay separate
    // and the edges sharp.
    for (const std::array<Vector3, 3>& face : faces) {
        builder.AddGrid(face[0], face[1], face[2], 1);
    }
}

/// A sphere of radius 0.5 whose two halves are pulled apart by `stretch` along y (a capsule when it is
/// above 0), joined by a straight band.
void BuildRoundedBody(Builder& builder, float stretch) {
    std::vector<float> heights;
    std::vector<float> radii;
    std::vector<float> normalY;
    std::vector<float> v;
    // The full height: 1 for the sphere, 2 for a stretch of 0.5. Texture y runs over it from 0 at
    // the bottom to 1 at the top.
    const float total = 1.0f + stretch * 2.0f;
    for (int ring = 0; ring <= Rings; ++ring) {
        const float polar = Mathf::PI * static_cast<float>(ring) / static_cast<float>(Rings);
        const float y = Mathf::Cos(polar) * 0.5f;
        const float radius = Mathf::Sin(polar) * 0.5f;
        // The equator, ring 8 of 16, counts as upper, so it moves up with that half.
        const bool upperHalf = ring <= Rings / 2;
        const float shifted = y + (upperHalf ? stretch : -stretch);
        // The added ring pairs with the raised equator just before it. With a stretch of 0.5 they
        // lie at heights 0.5 and -0.5, with texture y 0.75 and 0.25. Without a stretch the two
        // would coincide, so none is added.
        if (stretch > 0.0f && ring == Rings / 2 + 1) {
            // The band: the equator again, on the lower half.
            heights.push_back(-stretch);
            radii.push_back(0.5f);
            normalY.push_back(0.0f);
            v.push_back((total * 0.5f - stretch) / total);
        }
        heights.push_back(shifted);
        radii.push_back(radius);
        normalY.push_back(Mathf::Cos(polar));
        v.push_back((shifted + total * 0.5f) / total);
    }
    builder.AddRevolution(heights, radii, normalY, v);
}

void BuildCylinder(Builder& builder) {
    // Two rings make the side, 2 high, with level normals. The discs bring their own rim vertices
    // with vertical normals, so the edges stay sharp.
    builder.AddRevolution({1.0f, -1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.0f});
    builder.AddDisc(1.0f, 0.5f, true);
    builder.AddDisc(-1.0f, 0.5f, false);
}

}  // namespace

std::string_view PrimitiveName(PrimitiveType type) noexcept {
    switch (type) {
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // Reached by a value that has no case above.
    return "Mesh";
}

void BuildPrimitive(PrimitiveType type, Mesh& mesh) {
    Builder builder;
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(builder);
            break;
        case PrimitiveType::Sphere:
            BuildRoundedBody(builder, 0.0f);
            break;
        case PrimitiveType::Capsule:
            BuildRoundedBody(builder, 0.5f);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(builder);
            break;
        case PrimitiveType::Plane:
            builder.AddGrid(Vector3::zero, Vector3::forward * 10.0f, Vector3::right * 10.0f, 10);
            break;
        case PrimitiveType::Quad:
            // Cross(up, right) points along -z, so the quad faces back.
            builder.AddGrid(Vector3::zero, Vector3::up, Vector3::right, 1);
            break;
    }
    // A type without a case above leaves the builder empty, and the mesh is given empty lists.
    builder.Fill(mesh);
}

}  // namespace Engine::detail
