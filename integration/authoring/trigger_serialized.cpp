/*
 * Gathers an object's trigger reports in one TriggerMono that the entity's component holds. That
 * TriggerMono is made first because the forwarders on the children need it as their target.
 */
#include "integration/authoring/trigger_serialized.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "integration/behaviours/trigger_child_mono.h"
#include "integration/behaviours/trigger_mono.h"
#include "integration/components/trigger_comp.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

void TriggerSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    const Engine::Ref<Engine::SceneObject> object = sceneObject();
    const Engine::Ref<TriggerMono> triggerMono = object->AddBehaviour<TriggerMono>();
    entity.AddComponent<Components::TriggerComp>().triggerMono = triggerMono;
    // With a body here the children's reports already arrive, so adding forwarders would deliver
    // each contact twice.
    if (object->GetBehaviour<Engine::Rigidbody>()) {
        return;
    }
    for (const Engine::Ref<Engine::Collider>& collider :
         object->GetBehavioursInChildren<Engine::Collider>()) {
        // The object's own colliders are skipped because the TriggerMono beside them hears them
        // directly.
        if (collider->sceneObject() != object && collider->isTrigger) {
            collider->sceneObject()->AddBehaviour<TriggerChildMono>()->triggerMono = triggerMono;
        }
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
