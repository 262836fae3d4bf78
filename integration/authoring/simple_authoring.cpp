#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "integration/authoring/destroy_later_serialized.h"
#include "integration/authoring/destroy_out_of_screen_serialized.h"
#include "integration/authoring/ragdoll_serialized.h"
#include "integration/authoring/rigid_body_serialized.h"
#include "integration/components/destroy_later_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/ragdoll_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/detail/first_in_active_tree.h"

// The authoring behaviours that copy their settings into one component each.
namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

void DestroyLaterSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    entity.AddComponent<Components::DestroyLaterComp>().lifeTime = lifeTime;
}

void DestroyOutOfScreenSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    entity.AddComponent<Components::DestroyOutOfScreenComp>().boundSize = boundSize;
}

void RigidBodySerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    entity.AddComponent<Components::RigidbodyComp>().engineRigidbody =
        sceneObject()->GetBehaviour<Engine::Rigidbody>();
}

void RagdollSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    entity.AddComponent<Components::RagdollComp>().ragdollMono = ragdollMono;
}

void RagdollSerialized::FillFromObject(RagdollSerialized& authoring) {
    if (!authoring.ragdollMono) {
        authoring.ragdollMono =
            detail::FirstInActiveTree<ZeltoGame::Mono::RagdollMono>(*authoring.sceneObject());
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
