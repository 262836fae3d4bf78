#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/targets/nav_agent_comp.h"
#include "integration/components/rigidbody_comp.h"

namespace ZeltoGame::Systems {

/// Moves rigid bodies by their navigation agents: each fixed step an active agent plans toward its
/// `targetPos`, the body turns toward the target about the world's up axis and takes the agent's
/// velocity; each frame every agent's simulated position is set back to its body's. No level
/// controller registers it.
class NavAgentSystem final : public Zelto::Ecs::System {
  public:
    /// Degrees per second a steered body turns at most.
    static constexpr float TurnSpeed = 100.0f;
    /// A body closer to its target than this is not turned.
    static constexpr float TurnDeadZone = 0.01f;

    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::NavAgentComp, Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>>
        agentFilter{this};

    void FixedUpdate() override;
    void Update() override;
};

}  // namespace ZeltoGame::Systems
