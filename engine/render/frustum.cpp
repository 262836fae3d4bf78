#include "engine/render/frustum.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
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
