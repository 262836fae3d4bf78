/*
 * Converts between world, viewport, screen and clip space for a camera that looks along its
 * transform's +z. Viewport points run from 0 to 1 across the view with the distance ahead in z;
 * screen points are the same scaled by the pixel size. Both directions use the slopes from
 * SlopeOf, so they stay inverses of each other, and the ray methods build on the viewport
 * conversion.
 */
#include "engine/render/camera.h"

#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/detail/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

/// Half the view's height and width at distance 1.
struct ViewSlope {
    float vertical;
    float horizontal;
};

// The field of view is the full vertical angle in degrees: 90 with an aspect of 2 gives slopes of
// 1 and 2.
ViewSlope SlopeOf(const Camera& camera) {
    const float vertical = Mathf::Tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {vertical, vertical * camera.aspect()};
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

// The first tagged camera in the list wins; empty references are skipped, and without a match the
// result is empty.
Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : detail::State().cameras) {
        if (camera && camera->sceneObject()->CompareTag(MainCameraTag)) {
            return camera;
        }
    }
    return {};
}

int Camera::pixelWidth() const noexcept {
    return Screen::width();
}

int Camera::pixelHeight() const noexcept {
    return Screen::height();
}

float Camera::aspect() const noexcept {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

bool Camera::Sees(int layer) const noexcept {
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined.
    return layer >= 0 && layer < 32 && (cullingMask & (1U << static_cast<unsigned>(layer))) != 0;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Ref<Transform> pose = transform();
    // View space looks along -z, so a point 5 ahead ends at z = -5. The object's own scale is left
    // out.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(pose->position(), pose->rotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// With slopes 1 and 2, local (2, 1, 2) gives (0.75, 0.75, 2). Behind the camera z is negative and
// x and y come out mirrored, so callers must check z.
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Ref<Transform> pose = transform();
    const Vector3 local = Quaternion::Inverse(pose->rotation()) * (position - pose->position());
    const ViewSlope slope = SlopeOf(*this);
    return {0.5f + 0.5f * local.x / (local.z * slope.horizontal),
            0.5f + 0.5f * local.y / (local.z * slope.vertical), local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Ref<Transform> pose = transform();
    const ViewSlope slope = SlopeOf(*this);
    const Vector3 local{(point.x * 2.0f - 1.0f) * slope.horizontal * point.z,
                        (point.y * 2.0f - 1.0f) * slope.vertical * point.z, point.z};
    return pose->position() + pose->rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    // The incoming z is ignored: the ray starts on the near plane and points away from the
    // camera's position.
    const Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    return {origin, origin - transform()->position()};
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay({position.x / static_cast<float>(pixelWidth()),
                               position.y / static_cast<float>(pixelHeight()), 0.0f});
}

}  // namespace Engine
