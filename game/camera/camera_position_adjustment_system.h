#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "game/camera/cam_pos_adjust_comp.h"
#include "game/camera/cam_pos_adjust_target_comp.h"
#include "integration/components/transform_comp.h"

#include <span>

namespace ZeltoGame::CameraSystems {

/// When it wakes, backs the first adjustable camera (CamPosAdjustComp) off along its view direction,
/// in steps of maxOffset / nSteps, until the box around every CamPosAdjustTargetComp lies inside its
/// view; at most maxOffset. Targets that fit already leave it where it is.
class CameraPositionAdjustmentSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<CamPosAdjustComp, Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        cameraPosAdjustFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<CamPosAdjustTargetComp>> cameraPosAdjusterTargets{this};

    /// Without a camera or a target nothing happens; the camera's object carries an Engine::Camera.
    void Awake() override;

  private:
    /// The camera's position found: backed off from where it stands by the first distance tried (0,
    /// one step, two...) at which every control point is inside its view, or by `nSteps` steps when
    /// none is; not at all when `nSteps` is below 1. Moves the camera while it tries.
    static Engine::Vector3 CalculateSafePositions(Engine::Camera& camera,
                                                  std::span<const Engine::Vector3> controlPoints,
                                                  float maxOffset, int nSteps);
};

}  // namespace ZeltoGame::CameraSystems
