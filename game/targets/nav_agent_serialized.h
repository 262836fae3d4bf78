#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_mesh_agent.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Adds NavAgentComp with these settings (the destination at the origin) and stops the agent from
/// moving or turning its object itself: the body moves, the agent follows it.
class NavAgentSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    Engine::Ref<Engine::NavMeshAgent> agent;
    float turningSpeed = 10.0f;
    float stoppingDistance = 0.0f;
    bool active = false;
    ZELTO_REFLECT(NavAgentSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (agent, turningSpeed, stoppingDistance, active))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's behaviour: `agent` is set (Engine::ContentError otherwise).
    static void CheckContent(NavAgentSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents
