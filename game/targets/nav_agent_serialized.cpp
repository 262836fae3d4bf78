/*
 * Hands a navigation agent to the entity as a planner only: its own writes to position, rotation
 * and up axis are turned off, so they cannot compete with the rigid body. The agent is used
 * untested, which relies on CheckContent.
 */
#include "game/targets/nav_agent_serialized.h"

#include "engine/assets/errors.h"
#include "game/targets/nav_agent_comp.h"

namespace ZeltoGame::SerializedComponents {

void NavAgentSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::NavAgentComp>() =
        Components::NavAgentComp{agent, turningSpeed, stoppingDistance, active, Engine::Vector3::zero};
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->updateUpAxis = false;
}

void NavAgentSerialized::CheckContent(NavAgentSerialized& authoring) {
    if (!authoring.agent) {
        throw Engine::ContentError("agent", "the navigation agent is not set");
    }
}

}  // namespace ZeltoGame::SerializedComponents
