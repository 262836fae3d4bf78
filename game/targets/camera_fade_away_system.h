#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/camera/follower_cam_comp.h"
#include "game/targets/movable_platform_comp.h"
#include "integration/components/transform_comp.h"

namespace ZeltoGame::Systems {

/// Open barriers near the camera fade out and go, after every frame: within FadeAwayDistance of the
/// camera along world z, every renderer of an open barrier loses DTime::deltaTime of its material's
/// alpha; once the alpha of the last renderer faded is below FadedAlpha, the barrier's entity (and with
/// it its object) is destroyed. The camera is the first entity with FollowerCamComp.
class CameraFadeAwaySystem final : public Zelto::Ecs::System {
  public:
    static constexpr float FadeAwayDistance = 10.0f;
    /// Below this alpha a fading barrier is gone.
    static constexpr float FadedAlpha = 0.05f;

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::FollowerCamComp,
                                            Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        camFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::MovablePlatformComp,
                                            Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        platformFilter{this};

    void LateUpdate() override;
};

}  // namespace ZeltoGame::Systems
