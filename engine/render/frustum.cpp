#include "engine/render/frustum.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Engine {

Frustum::Planes Frustum::PlanesFromCamera(const Camera& camera) {
    const Ref<Transform> pose = camera.transform();
    const Vector3 position = pose->position();
    const Quaternion rotation = pose->rotation();
    const float vertical = Mathf::Tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float horizontal = vertical * camera.aspect();
    // In view space (x right, y up, z forward) each side plane holds the camera's position and one edge
    // of the view; its inward normal is at right angles to that edge.
    const Vector3 forward = rotation * Vector3::forward;
    return {
        Plane(rotation * Vector3{1.0f, 0.0f, horizontal}, position),
        Plane(rotation * Vector3{-1.0f, 0.0f, horizontal}, position),
        Plane(rotation * Vector3{0.0f, 1.0f, vertical}, position),
        Plane(rotation * Vector3{0.0f, -1.0f, vertical}, position),
        Plane(forward, position + forward * camera.nearClipPlane),
        Plane(-forward, position + forward * camera.farClipPlane),
    };
}

Frustum::Planes Frustum::PlanesFromMatrix(const Matrix4x4& worldToClip) noexcept {
    const Vector4 x = worldToClip.GetRow(0);
    const Vector4 y = worldToClip.GetRow(1);
    const Vector4 z = worldToClip.GetRow(2);
    const Vector4 w = worldToClip.GetRow(3);
    // A point is inside while -w <= x <= w (and so for y and z): each bound is a plane w +- x >= 0.
    const auto inside = [](const Vector4& row) {
        const Vector3 normal(row.x, row.y, row.z);
        const float length = normal.Magnitude();
        Plane plane;
        plane.normal = normal / length;
        plane.distance = row.w / length;
        return plane;
    };
    return {inside(w + x), inside(w - x), inside(w + y), inside(w - y), inside(w + z), inside(w - z)};
}

bool Frustum::IntersectsBox(const Planes& planes, const Bounds& box, const Matrix4x4& matrix) noexcept {
    // The world box around the turned and scaled one: each world axis reaches as far as the sum of
    // the box's half-sizes along it.
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        const Vector4 r = matrix.GetRow(row);
        extents[row] = Mathf::Abs(r.x) * box.extents.x + Mathf::Abs(r.y) * box.extents.y +
                       Mathf::Abs(r.z) * box.extents.z;
    }
    Bounds world;
    world.center = matrix.MultiplyPoint3x4(box.center);
    world.extents = extents;
    return IntersectsBox(planes, world);
}

bool Frustum::IntersectsBox(const Planes& planes, const Bounds& box) noexcept {
    for (const Plane& plane : planes) {
        // The signed distance of the box's corner furthest along the normal.
        const Vector3 n = plane.normal;
        const float reach = Mathf::Abs(n.x) * box.extents.x + Mathf::Abs(n.y) * box.extents.y +
                            Mathf::Abs(n.z) * box.extents.z;
        if (plane.GetDistanceToPoint(box.center) + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
