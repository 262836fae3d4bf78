#include "game/ride/player_comp.h"

#include "engine/core/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace ZeltoGame::Components {

void PlayerComp::SetRagdollActive() const {
    for (const Engine::Ref<Engine::Rigidbody>& body :
         ragdollParent->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>()) {
        body->isKinematic = false;
        // A kinematic body carried along by the ride keeps the ride's motion as its velocity when it turns
        // dynamic; the rider is thrown by the push alone, from rest.
        body->SetVelocity(Engine::Vector3::zero);
        body->SetAngularVelocity(Engine::Vector3::zero);
        const Engine::Vector3 forward = ragdollParent->forward();
        const Engine::Vector3 right = ragdollParent->right();
        const float r = Engine::Random::Range(-1.0f, 1.0f);
        body->AddForce(right * r * 10.0f - forward + Engine::Vector3::up * 10.0f, Engine::ForceMode::Impulse);
    }
}

}  // namespace ZeltoGame::Components
