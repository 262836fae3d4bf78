/*
 * Fills the engine's type registry, pairing a name with each behaviour class of the integration.
 * One function does it in three groups: the binding behaviour, the authoring behaviours, then the
 * listeners and other runtime behaviours.
 */
#include "integration/register_types.h"

#include "engine/assets/type_registry.h"
#include "integration/authoring/animator_serialized.h"
#include "integration/authoring/collision_listener_serialized.h"
#include "integration/authoring/destroy_later_serialized.h"
#include "integration/authoring/destroy_out_of_screen_serialized.h"
#include "integration/authoring/ragdoll_serialized.h"
#include "integration/authoring/rigid_body_serialized.h"
#include "integration/authoring/trigger_serialized.h"
#include "integration/behaviours/collision_listener_child_mono.h"
#include "integration/behaviours/collision_listener_mono.h"
#include "integration/behaviours/debug_entity_mono.h"
#include "integration/behaviours/ik_listener_mono.h"
#include "integration/behaviours/ragdoll_mono.h"
#include "integration/behaviours/trigger_child_mono.h"
#include "integration/behaviours/trigger_mono.h"
#include "integration/scene_object_entity.h"

namespace Zelto::ZeltoEcsIntegration {

void RegisterTypes() {
    using Engine::TypeRegistry;
    using namespace SerializedComponents;
    // The name is a separate string, not derived from the class: renaming the class in C++ does
    // not change it, while editing the string changes what files must say.
    TypeRegistry::Register<SceneObjectEntity>("SceneObjectEntity");

    TypeRegistry::Register<TriggerSerialized>("TriggerSerialized");
    // Three of the authoring types, this one, AnimatorSerialized and RagdollSerialized, also pass
    // their own FillFromObject; the other four register with a name alone.
    TypeRegistry::Register<CollisionListenerSerialized>("CollisionListenerSerialized",
                                                        &CollisionListenerSerialized::FillFromObject);
    TypeRegistry::Register<DestroyLaterSerialized>("DestroyLaterSerialized");
    TypeRegistry::Register<DestroyOutOfScreenSerialized>("DestroyOutOfScreenSerialized");
    TypeRegistry::Register<AnimatorSerialized>("AnimatorSerialized", &AnimatorSerialized::FillFromObject);
    TypeRegistry::Register<RigidBodySerialized>("RigidBodySerialized");
    TypeRegistry::Register<RagdollSerialized>("RagdollSerialized", &RagdollSerialized::FillFromObject);

    TypeRegistry::Register<CollisionListenerMono>("CollisionListenerMono");
    TypeRegistry::Register<CollisionListenerChildMono>("CollisionListenerChildMono");
    TypeRegistry::Register<TriggerMono>("TriggerMono");
    TypeRegistry::Register<TriggerChildMono>("TriggerChildMono");
    TypeRegistry::Register<IKListenerMono>("IKListenerMono");
    // The registered name leaves out the namespace, here and for DebugEntityMono, so classes that
    // share a short name across namespaces would ask for the same entry.
    TypeRegistry::Register<ZeltoGame::Mono::RagdollMono>("RagdollMono");
    TypeRegistry::Register<EcsDebug::DebugEntityMono>("DebugEntityMono");
}

}  // namespace Zelto::ZeltoEcsIntegration
