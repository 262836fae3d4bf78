/*
 * Turns box, sphere and capsule colliders into world-space triangles for the navigation mesh
 * build. AppendColliderSurface() picks the shape and works out its scaled size, then AppendBox()
 * or AppendRound() adds vertices and passes their indices to AddTriangle(), which settles the
 * winding. Everything is appended, with indices counted from the vertices already in the soup, so
 * one soup can collect many colliders.
 */
#include "engine/nav/detail/collider_geometry.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::detail {
namespace {

/// Rings and segments of a round shape's surface.
constexpr int RoundRings = 8;
constexpr int RoundSegments = 12;

// Returns the index of the new vertex, counted in vertices and not in floats: the first call on an
// empty soup stores three floats and returns 0.
int AddVertex(TriangleSoup& soup, Vector3 v) {
    soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(soup.vertices.size() / 3) - 1;
}

Vector3 VertexAt(const TriangleSoup& soup, int index) {
    const auto i = static_cast<std::size_t>(index) * 3;
    return {soup.vertices[i], soup.vertices[i + 1], soup.vertices[i + 2]};
}

/// Adds the triangle facing away from `inside` (Recast takes the face's normal from its winding).
void AddTriangle(TriangleSoup& soup, int a, int b, int c, Vector3 inside) {
    const Vector3 va = VertexAt(soup, a);
    const Vector3 normal = Vector3::Cross(VertexAt(soup, b) - va, VertexAt(soup, c) - va);
    const Vector3 centroid = (va + VertexAt(soup, b) + VertexAt(soup, c)) / 3.0f;
    // Swapping two corners reverses the normal. Callers may therefore list corners in either
    // direction, as long as `inside` lies on the inner side of the face.
    if (Vector3::Dot(normal, centroid - inside) < 0.0f) {
        std::swap(b, c);
    }
    soup.triangles.insert(soup.triangles.end(), {a, b, c});
}

void AppendBox(const BoxCollider& box, const Transform& transform, TriangleSoup& soup) {
    const Vector3 half = box.size * 0.5f;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: 5 is binary 101, so corner 5 is at +x, -y, +z.
        const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corner[i] = AddVertex(soup, transform.TransformPoint(box.center + local));
    }
    // Transformed like the corners, so it stays inside the box even when a negative scale mirrors
    // it and reverses the windings.
    const Vector3 inside = transform.TransformPoint(box.center);
    // Each face by its four corners (bit 0: x, bit 1: y, bit 2: z).
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // The four corners go round the edge of the face, so the two triangles share the diagonal from
    // the first corner to the third and cover the face without overlap.
    for (const auto& face : faces) {
        AddTriangle(soup, corner[face[0]], corner[face[1]], corner[face[2]], inside);
        AddTriangle(soup, corner[face[0]], corner[face[2]], corner[face[3]], inside);
    }
}

/// A sphere of `radius` around the segment from `centre - axis * halfLength` to `centre + axis *
/// halfLength` (a capsule; a sphere for a length of 0), `axis` a unit vector.
void AppendRound(Vector3 centre, Vector3 axis, float halfLength, float radius, TriangleSoup& soup) {
    // The rings are laid out around the Y axis and then turned onto `axis`.
    const Quaternion toAxis = Quaternion::FromToRotation(Vector3::up, axis);
    constexpr float Pi = std::numbers::pi_v<float>;
    std::vector<int> rings;
    for (int ring = 0; ring <= RoundRings; ++ring) {
        const float polar = Pi * static_cast<float>(ring) / RoundRings;
        // The upper rings, up to the equator, shift up and the rest shift down, so the band
        // between rings 4 and 5 spans the straight part. With radius 0.5 and half length 0.5, ring
        // 0 is at y = 1, ring 4 at 0.5 and ring 8 at -1.
        const float y = std::cos(polar) * radius + (ring <= RoundRings / 2 ? halfLength : -halfLength);
        const float across = std::sin(polar) * radius;
        // At the two poles `across` is practically zero, so the 12 vertices of the ring coincide
        // and one triangle of each quad there has practically no area.
        for (int segment = 0; segment < RoundSegments; ++segment) {
            const float around = 2.0f * Pi * static_cast<float>(segment) / RoundSegments;
            const Vector3 local(std::cos(around) * across, y, std::sin(around) * across);
            rings.push_back(AddVertex(soup, centre + toAxis * local));
        }
    }
    for (int ring = 0; ring < RoundRings; ++ring) {
        for (int segment = 0; segment < RoundSegments; ++segment) {
            // Segment 11 joins back to segment 0, which closes the ring without duplicate
            // vertices.
            const int next = (segment + 1) % RoundSegments;
            const auto at = [&rings](int r, int s) {
                return rings[static_cast<std::size_t>(r) * RoundSegments + static_cast<std::size_t>(s)];
            };
            const int a = at(ring, segment);
            const int b = at(ring, next);
            const int c = at(ring + 1, next);
            const int d = at(ring + 1, segment);
            // Inside: the nearest point of the axis segment to the quad.
            const float along =
                std::clamp(Vector3::Dot(VertexAt(soup, a) - centre, axis), -halfLength, halfLength);
            const Vector3 inside = centre + axis * along;
            AddTriangle(soup, a, b, c, inside);
            AddTriangle(soup, a, c, d, inside);
        }
    }
}

float LargestAxis(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

// Other collider types add nothing.
void AppendColliderSurface(const Collider& collider, TriangleSoup& soup) {
    const Transform& transform = *collider.transform();
    const Vector3 scale = transform.lossyScale();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AppendBox(*box, transform, soup);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 at
        // scale (1, 2, 3) becomes 1.5.
        AppendRound(transform.TransformPoint(sphere->center), Vector3::up, 0.0f,
                    std::fabs(sphere->radius) * LargestAxis(scale), soup);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int along = static_cast<int>(capsule->direction);
        Vector3 axis;
        axis[along] = 1.0f;
        // The remainder picks the two axes other than `along`: for 1 (y) they are 2 (z) and 0 (x).
        const float across = std::max(std::fabs(scale[(along + 1) % 3]), std::fabs(scale[(along + 2) % 3]));
        const float radius = std::fabs(capsule->radius) * across;
        // The height includes both caps, so height 2 with radius 0.5 leaves a half length of 0.5.
        // A capsule shorter than its diameter becomes a sphere; the lower bound of 0 also keeps
        // the clamp range in AppendRound() valid.
        const float halfLength = std::max(std::fabs(capsule->height * scale[along]) * 0.5f - radius, 0.0f);
        AppendRound(transform.TransformPoint(capsule->center), transform.rotation() * axis, halfLength,
                    radius, soup);
    }
}

}  // namespace Engine::detail
