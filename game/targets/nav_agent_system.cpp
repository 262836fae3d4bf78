/*
 * Couples navigation agents with rigid bodies in a loop across two callbacks: the fixed step
 * carries the agent's planned velocity into the body, and the frame update feeds the body's
 * position back to the agent. Without that feedback the plan could drift away from where physics
 * put the body.
 */
#include "game/targets/nav_agent_system.h"

#include "ecs/world/dtime.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"

namespace ZeltoGame::Systems {

void NavAgentSystem::FixedUpdate() {
    const float step = Zelto::Ecs::DTime::fixedDeltaTime;
    for (const int i : *agentFilter) {
        const Components::NavAgentComp& nav = agentFilter->Get1(i);
        if (!nav.active) {
            continue;
        }
        Engine::Rigidbody& body = *agentFilter->Get2(i).engineRigidbody;
        nav.agent->SetDestination(nav.targetPos);
        nav.agent->stoppingDistance = nav.stoppingDistance;

        const Engine::Vector3 toTarget = nav.targetPos - body.position();
        // A body almost on its target has no meaningful direction to face, so it keeps its
        // rotation.
        if (toTarget.Magnitude() > TurnDeadZone) {
            const Engine::Quaternion target = Engine::Quaternion::AngleAxis(
                Engine::Vector3::SignedAngle(Engine::Vector3::forward, toTarget, Engine::Vector3::up),
                Engine::Vector3::up);
            // With a fixed step of 0.02 s the body turns at most 2 degrees here.
            body.SetRotation(Engine::Quaternion::RotateTowards(body.rotation(), target, TurnSpeed * step));
        }
        // A kinematic body is moved by position: a velocity of 3 over 0.02 s shifts it 0.06 units.
        if (body.isKinematic) {
            body.MovePosition(body.position() + nav.agent->velocity() * step);
        } else {
            body.SetVelocity(nav.agent->velocity());
        }
        // Removes spin picked up from collisions, leaving the turn above as the steering's only
        // rotation.
        body.SetAngularVelocity(Engine::Vector3::zero);
    }
}

void NavAgentSystem::Update() {
    for (const int i : *agentFilter) {
        agentFilter->Get1(i).agent->SetNextPosition(agentFilter->Get2(i).engineRigidbody->position());
    }
}

}  // namespace ZeltoGame::Systems
