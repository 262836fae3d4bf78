#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/camera/camera_shake_comp.h"
#include "game/camera/follower_cam_comp.h"
#include "game/camera/follower_cam_target_comp.h"
#include "integration/components/transform_comp.h"

namespace ZeltoGame::CameraSystems {

/// Keeps the level's camera (the first entity with FollowerCamComp) at its authored placement
/// relative to the followed target (the first entity with FollowerCamTargetComp), and plays the
/// camera shakes on top.
///
/// Awake takes the placement: the camera's position minus the target's, in world axes, and the
/// camera's rotation relative to the target's. After every frame the camera snaps back to it, from
/// the target's current pose: following the target's rotation too when `lookWhereTargetsLooks` is set
/// (with the camera's CameraCustomOffset, when it has one, added in the target's frame), only its
/// position otherwise (the camera's rotation is left alone). Then every CameraShakeComp, on whichever
/// entity, advances by DTime::deltaTime and adds its current offset to the camera's position; a shake
/// whose time is up is removed after its last offset was applied.
class FollowerCameraSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::FollowerCamComp,
                                            Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        followerCameraFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<CameraShakeComp>> shakeFilter{this};
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<FollowerCamTargetComp, Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        targetFilter{this};

    /// Without a camera nothing happens; a camera needs a target.
    void Awake() override;
    /// Without a camera or a target nothing happens.
    void LateUpdate() override;

  private:
    /// Where the current offset of `shake` stands after advancing it by `deltaTime`.
    static Engine::Vector3 AdvanceShake(CameraShakeComp& shake, float deltaTime);
};

}  // namespace ZeltoGame::CameraSystems
