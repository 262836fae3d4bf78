/*
 * Merges the target boxes into one and pulls the first camera straight back until the corners of
 * that box are in its frustum. This happens once, in Awake, so the camera and targets must exist
 * by then. The search moves the real transform, because the planes are computed from the camera
 * itself.
 */
#include "game/camera/camera_position_adjustment_system.h"

#include "base/assert.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/render/frustum.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <array>

namespace ZeltoGame::CameraSystems {

using Engine::Vector3;

void CameraPositionAdjustmentSystem::Awake() {
    if (cameraPosAdjustFilter->IsEmpty() || cameraPosAdjusterTargets->IsEmpty()) {
        return;
    }
    // Starting from a real box, which the emptiness check guarantees, keeps the union from taking
    // in a default box at the origin.
    Engine::Bounds box = cameraPosAdjusterTargets->Get1(0).bounds;
    for (int i = 1; i < cameraPosAdjusterTargets->NumberOfEntities(); ++i) {
        box.Encapsulate(cameraPosAdjusterTargets->Get1(i).bounds);
    }
    const Vector3 c = box.center;
    const Vector3 e = box.extents;
    // A view frustum is convex, so when all eight corners are inside, the whole box is.
    const std::array<Vector3, 8> corners{{
        {c.x - e.x, c.y - e.y, c.z - e.z},
        {c.x - e.x, c.y - e.y, c.z + e.z},
        {c.x - e.x, c.y + e.y, c.z - e.z},
        {c.x - e.x, c.y + e.y, c.z + e.z},
        {c.x + e.x, c.y - e.y, c.z - e.z},
        {c.x + e.x, c.y - e.y, c.z + e.z},
        {c.x + e.x, c.y + e.y, c.z - e.z},
        {c.x + e.x, c.y + e.y, c.z + e.z},
    }};

    const CamPosAdjustComp& adjust = cameraPosAdjustFilter->Get1(0);
    const Engine::Ref<Engine::Transform>& cameraTransform = cameraPosAdjustFilter->Get2(0).transform;
    const Engine::Ref<Engine::Camera> camera = cameraTransform->sceneObject()->GetBehaviour<Engine::Camera>();
    ZELTO_ASSERT(camera, "an adjustable camera's object carrying a camera");
    // Setting the position is needed even after the search: when nothing fits, the camera still
    // stands at the last distance tried, one step short of the result.
    cameraTransform->SetPosition(CalculateSafePositions(*camera, corners, adjust.maxOffset, adjust.nSteps));
}

Vector3 CameraPositionAdjustmentSystem::CalculateSafePositions(Engine::Camera& camera,
                                                               std::span<const Vector3> controlPoints,
                                                               float maxOffset, int nSteps) {
    Engine::Transform& transform = *camera.transform();
    const Vector3 s = transform.position();
    const Vector3 m = -transform.forward();

    // Every control point inside the view with the camera at distance d (where it then stays).
    const auto testDistance = [&](float d) {
        // Measured from the starting point s each time, so the tries do not add up.
        transform.SetPosition(s + m * d);
        const Engine::Frustum::Planes planes = Engine::Frustum::PlanesFromCamera(camera);
        for (const Vector3& point : controlPoints) {
            for (const Engine::Plane& plane : planes) {
                if (!plane.GetSide(point)) {
                    return false;
                }
            }
        }
        return true;
    };

    float d = 0.0f;
    // With 50 steps and a maximum of 10, the step is 0.2: distances 0 to about 9.8 are tested, and
    // if none fits, d ends at about 10 untested. The guard also keeps the division from a zero
    // count.
    if (nSteps >= 1) {
        const float step = maxOffset / static_cast<float>(nSteps);
        for (int i = 0; i < nSteps; ++i) {
            if (testDistance(d)) {
                break;
            }
            d += step;
        }
    }
    return s + m * d;
}

}  // namespace ZeltoGame::CameraSystems
