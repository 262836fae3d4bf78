/*
 * Finds a rigid body while the file loads, then puts a listener beside it and stores that listener
 * in the entity's component.
 */
#include "integration/authoring/collision_listener_serialized.h"

#include "engine/scene/scene_object.h"
#include "integration/behaviours/collision_listener_mono.h"
#include "integration/components/collision_listener_comp.h"
#include "integration/detail/first_in_active_tree.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

void CollisionListenerSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    // The listener goes on the body's object, which may be a descendant of this one. The body is
    // used without a null test, so it has to be set by now.
    entity.AddComponent<Components::CollisionListenerComp>().listenerMono =
        rigidBody->sceneObject()->AddBehaviour<CollisionListenerMono>();
}

void CollisionListenerSerialized::FillFromObject(CollisionListenerSerialized& authoring) {
    if (!authoring.rigidBody) {
        authoring.rigidBody = detail::FirstInActiveTree<Engine::Rigidbody>(*authoring.sceneObject());
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
