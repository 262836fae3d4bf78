/*
 * Holds a character's bodies kinematic while it is animated, then hands them over to physics.
 * AutoSetup collects the bodies and fills in the layer, animator and root where they are unset.
 * Both ActivateRagdoll overloads release the bodies and then push them, so those fields have to be
 * filled before either is called.
 */
#include "integration/behaviours/ragdoll_mono.h"

#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace ZeltoGame::Mono {
namespace {

constexpr const char* RagdollLayerName = "Ragdoll";
constexpr const char* DefaultLayerName = "Default";

}  // namespace

void RagdollMono::AutoSetup() {
    // A layer that is already chosen is kept; otherwise the layer Ragdoll is tried first and
    // Default second.
    if (ragdollLayer == ZeltoLib::Mono::LayerAttribute::NoLayer) {
        ragdollLayer = Engine::Physics::NameToLayer(RagdollLayerName);
        if (ragdollLayer == -1) {
            ragdollLayer = Engine::Physics::NameToLayer(DefaultLayerName);
        }
    }
    const Engine::Ref<Engine::SceneObject> object = sceneObject();
    bodies = object->GetBehavioursInChildren<Engine::Rigidbody>();
    for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
        body->isKinematic = true;
        // If neither name is found the layer is still -1, and the objects keep the layers they
        // have.
        if (ragdollLayer >= 0) {
            body->sceneObject()->SetLayer(ragdollLayer);
        }
    }
    for (const Engine::Ref<Engine::CharacterJoint>& joint :
         object->GetBehavioursInChildren<Engine::CharacterJoint>()) {
        joint->enableProjection = true;
    }
    if (!animator) {
        animator = object->GetBehaviourInChildren<Engine::Animator>();
    }
    if (!ragdollRoot) {
        ragdollRoot = transform();
    }
}

void RagdollMono::ActivateRagdoll(Engine::Vector3 pos, Engine::Vector3 force, Engine::ForceMode forceMode) {
    // The release comes first because a kinematic body does not respond to forces.
    ReleaseBodies();
    for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
        // Each body receives the full force rather than a share: a force of 5 on 10 bodies adds up
        // to 50.
        body->AddForceAtPosition(force, pos, forceMode);
    }
}

void RagdollMono::ActivateRagdoll(Engine::Vector3 force, Engine::ForceMode forceMode) {
    ReleaseBodies();
    for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
        body->AddForce(force, forceMode);
    }
}

void RagdollMono::ReleaseBodies() {
    // The empty parent detaches the root, so movement of the former parent no longer carries the
    // ragdoll along.
    ragdollRoot->SetParent({}, true);
    // The animator is switched off before the bodies are freed, or it would keep posing the bones
    // that physics now moves.
    animator->SetEnabled(false);
    for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
        body->isKinematic = false;
    }
}

}  // namespace ZeltoGame::Mono
