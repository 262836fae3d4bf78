#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_agent.h"

namespace ZeltoGame::Components {

/// A rigid body steered by a navigation-mesh agent (NavAgentSystem, which no level runs). Added by
/// NavAgentSerialized.
struct NavAgentComp {
    Engine::Ref<Engine::NavMeshAgent> agent;
    /// Carried; nothing reads it.
    float turningSpeed;
    float stoppingDistance;
    /// Steered only while set; the agent follows the body either way.
    bool active;
    /// The destination. Nothing sets it, so it stays at the origin.
    Engine::Vector3 targetPos;
};

}  // namespace ZeltoGame::Components
