/*
 * Connects physics behaviours to ECS components at two different moments: the rigid body is looked
 * up when the component is added, the ragdoll when its file is loaded.
 */
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "integration/authoring/ragdoll_serialized.h"
#include "integration/authoring/rigid_body_serialized.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/detail/first_in_active_tree.h"

namespace Zelto::ZeltoEcsIntegration {

void SerializedComponents::RigidBodySerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    entity.AddComponent<Components::RigidbodyComp>().engineRigidbody =
        sceneObject()->GetBehaviour<Engine::Rigidbody>();
}

// This specialises the shared ComponentAuthoring template for ragdolls alone. The header declares
// it, so that other sources using the type do not instantiate the general version.
template <>
void SerializedComponents::RagdollSerialized::FillFromObject(ComponentAuthoring& authoring) {
    if (!authoring.ragdollMono) {
        authoring.ragdollMono =
            detail::FirstInActiveTree<ZeltoGame::Mono::RagdollMono>(*authoring.sceneObject());
    }
}

}  // namespace Zelto::ZeltoEcsIntegration
