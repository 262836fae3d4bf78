/*
 * Checks the names under which asset files reach the integration's behaviours, and what copying a
 * bound object does to the references inside it. The first test looks only at the type registry
 * that the IntegrationTest constructor filled, so it loads no scene; the second loads one, copies
 * an object out of it and inspects the copy.
 */
#include "integration/register_types.h"

#include "engine/assets/registered_type.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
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
#include "tests/integration/support/integration_test.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using namespace SerializedComponents;

class RegisterTypesTest : public IntegrationTest {};

TEST_F(RegisterTypesTest, FilesNameEveryBehaviourOfTheIntegration) {
    const struct {
        const char* name;
        // A reference, because std::type_info cannot be copied; the objects that typeid names live
        // as long as the program.
        const std::type_info& type;
    } types[] = {
        {"SceneObjectEntity", typeid(SceneObjectEntity)},
        {"TriggerSerialized", typeid(TriggerSerialized)},
        {"CollisionListenerSerialized", typeid(CollisionListenerSerialized)},
        {"DestroyLaterSerialized", typeid(DestroyLaterSerialized)},
        {"DestroyOutOfScreenSerialized", typeid(DestroyOutOfScreenSerialized)},
        {"AnimatorSerialized", typeid(AnimatorSerialized)},
        {"RigidBodySerialized", typeid(RigidBodySerialized)},
        {"RagdollSerialized", typeid(RagdollSerialized)},
        {"CollisionListenerMono", typeid(CollisionListenerMono)},
        {"CollisionListenerChildMono", typeid(CollisionListenerChildMono)},
        {"TriggerMono", typeid(TriggerMono)},
        {"TriggerChildMono", typeid(TriggerChildMono)},
        {"IKListenerMono", typeid(IKListenerMono)},
        {"RagdollMono", typeid(ZeltoGame::Mono::RagdollMono)},
        {"DebugEntityMono", typeid(EcsDebug::DebugEntityMono)},
    };
    for (const auto& type : types) {
        SCOPED_TRACE(type.name);
        const Engine::RegisteredType* registered = Engine::TypeRegistry::Find(type.name);
        // Fatal, since the next line follows the pointer; it also lets the DestroyLaterSerialized
        // lookup after the loop go unchecked, as that name is in the table.
        ASSERT_NE(registered, nullptr);
        // Compares the type_info objects with their own operator, as one type may have several at
        // different addresses.
        EXPECT_EQ(*registered->behaviour.type, type.type);
    }
    const Engine::RegisteredType* destroyLater = Engine::TypeRegistry::Find("DestroyLaterSerialized");
    // The order counts as well as the names: add has to come before lifeTime.
    EXPECT_EQ(destroyLater->fieldNames, (std::vector<std::string>{"add", "lifeTime"}))
        << "the base's switch first";
}

TEST_F(RegisterTypesTest, ABoundObjectIsCopiedWithItsListenersPointingIntoTheCopy) {
    Load("scenes/contacts");
    const Engine::Ref<Engine::SceneObject> copy = Engine::Instantiate(Object("/House"));
    EXPECT_EQ(copy->GetBehaviour<SceneObjectEntity>()->entity, Ecs::Entity::Null) << "a copy is not bound";
    const Engine::Ref<TriggerChildMono> door =
        copy->transform()->Find("Door")->sceneObject()->GetBehaviour<TriggerChildMono>();
    ASSERT_TRUE(door);
    // Compared with the copy's own TriggerMono: a reference still aimed at the original House
    // would name a different behaviour and fail here.
    EXPECT_EQ(door->triggerMono, copy->GetBehaviour<TriggerMono>());
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
