/*
 * Recomputes the camera's pose from the target's every frame instead of moving the camera along,
 * so last frame's shake offsets vanish and cannot pile up. Awake has to run first: it fills the
 * offset and rotation that LateUpdate applies, and the authoring leaves both at zero. LateUpdate
 * sets the pose, then adds the shakes on top.
 */
#include "game/camera/follower_camera_system.h"

#include "base/assert.h"
#include "ecs/world/dtime.h"
#include "ecs/world/entity.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_custom_offset.h"
#include "game/camera/camera_feature.h"
#include "game/system_maker.h"

#include <algorithm>

namespace ZeltoGame::CameraSystems {

using Engine::Quaternion;
using Engine::Vector3;

void FollowerCameraSystem::Awake() {
    if (followerCameraFilter->IsEmpty()) {
        return;
    }
    ZELTO_ASSERT(!targetFilter->IsEmpty(), "a follower camera with an entity to follow");
    Components::FollowerCamComp& camera = followerCameraFilter->Get1(0);
    const Engine::Transform& c = *followerCameraFilter->Get2(0).transform;
    const Engine::Transform& t = *targetFilter->Get2(0).transform;
    camera.positionOffset = c.position() - t.position();
    // Undoes the target's rotation, so that multiplying by it again in LateUpdate gives the
    // authored rotation back.
    camera.localRotation = Quaternion::Inverse(t.rotation()) * c.rotation();
}

void FollowerCameraSystem::LateUpdate() {
    // Returning here also skips the shakes, so their timers stand still meanwhile.
    if (followerCameraFilter->IsEmpty() || targetFilter->IsEmpty()) {
        return;
    }
    const Zelto::Ecs::Entity cameraEntity = followerCameraFilter->GetEntity(0);
    const Components::FollowerCamComp& camera = followerCameraFilter->Get1(0);
    Engine::Transform& cameraTransform = *followerCameraFilter->Get2(0).transform;
    const Engine::Transform& target = *targetFilter->Get2(0).transform;
    const Vector3 p = target.position();
    const Quaternion q = target.rotation();

    if (camera.lookWhereTargetsLooks) {
        if (cameraEntity.HasComponent<CameraCustomOffset>()) {
            const CameraCustomOffset& o = cameraEntity.GetComponent<CameraCustomOffset>();
            cameraTransform.SetPosition(p + q * (o.positionsOffset + camera.positionOffset));
            // The custom rotation sits between the two others: it turns the camera in the target's
            // frame, after the camera's own rotation.
            cameraTransform.SetRotation(q * (o.rotationOffset * camera.localRotation));
        } else {
            cameraTransform.SetPosition(p + q * camera.positionOffset);
            cameraTransform.SetRotation(q * camera.localRotation);
        }
    } else {
        cameraTransform.SetPosition(p + camera.positionOffset);
    }

    for (const int i : *shakeFilter) {
        CameraShakeComp& shake = shakeFilter->Get1(i);
        cameraTransform.SetPosition(cameraTransform.position() +
                                    AdvanceShake(shake, Zelto::Ecs::DTime::deltaTime));
        if (shake.timer.Done()) {
            // The filter drops the row when this loop ends.
            shakeFilter->GetEntity(i).RemoveComponent<CameraShakeComp>();
        }
    }
}

Vector3 FollowerCameraSystem::AdvanceShake(CameraShakeComp& shake, float deltaTime) {
    const int n = shake.nSamples;
    shake.timer.Update(deltaTime);
    const float nt = shake.timer.NormalizedTime();
    // Needs at least two samples, since the pair k and k + 1 is read. With 8 samples, a time of
    // 0.45 gives 3.6: k is 3 and f 0.6. At 0.9 it gives 7.2: k stops at 6, f is clamped to 1, and
    // the last sample holds.
    const int k = std::min(Engine::Mathf::FloorToInt(nt * static_cast<float>(n)), n - 2);
    const float f = Engine::Mathf::Clamp01(nt * static_cast<float>(n) - static_cast<float>(k));
    return shake.offsets[k] + (shake.offsets[k + 1] - shake.offsets[k]) * f;
}

}  // namespace ZeltoGame::CameraSystems

namespace ZeltoGame {

constinit const SystemMaker FollowerCameraSystemMaker =
    SystemMaker::Of<CameraSystems::FollowerCameraSystem>();

}  // namespace ZeltoGame
