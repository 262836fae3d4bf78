/*
 * Enters the behaviours of the targets in Engine::TypeRegistry, pairing each C++ type with a name.
 * Some registrations also hand over the type's own CheckContent function; the others give only the
 * name. The components and systems of the targets are not registered here, only the behaviours.
 */
#include "game/targets/targets_feature.h"

#include "engine/assets/type_registry.h"
#include "game/targets/active_ragdoll_mono.h"
#include "game/targets/bottle_serialized.h"
#include "game/targets/house_serialized.h"
#include "game/targets/joint_renderer_mono.h"
#include "game/targets/movable_platform_serialized.h"
#include "game/targets/nav_agent_serialized.h"
#include "game/targets/physics_obstacle_serialized.h"
#include "game/targets/platform_button_serialized.h"
#include "game/targets/pointer_serialized.h"
#include "game/targets/target_citizen_serialized.h"

namespace ZeltoGame {

// Each name is a string separate from the type, so renaming a class leaves its registered name as
// it was; a new behaviour of the targets needs its own line here.
void RegisterTargetTypes() {
    using Engine::TypeRegistry;
    // CheckContent is passed as a pointer for the registry to hold; it is not called here.
    TypeRegistry::Register<SerializedComponents::HouseSerialized>(
        "HouseSerialized", &SerializedComponents::HouseSerialized::CheckContent);
    // Its only reflected field is a plain number, speed, and it is registered without a content
    // check.
    TypeRegistry::Register<SerializedComponents::TargetCitizenSerialized>("TargetCitizenSerialized");
    TypeRegistry::Register<SerializedComponents::BottleSerialized>("BottleSerialized");
    TypeRegistry::Register<SerializedComponents::PointerSerialized>(
        "PointerSerialized", &SerializedComponents::PointerSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::MovablePlatformSerialized>("MovablePlatformSerialized");
    TypeRegistry::Register<SerializedComponents::PlatformButtonSerialized>(
        "PlatformButtonSerialized", &SerializedComponents::PlatformButtonSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::PhysicsObstacleSerialized>("PhysicsObstacleSerialized");

    // Behaviours that stand ready for levels that want them.
    TypeRegistry::Register<Mono::ActiveRagdollMono>("ActiveRagdollMono");
    TypeRegistry::Register<Mono::JointRendererMono>("JointRendererMono");
    TypeRegistry::Register<SerializedComponents::NavAgentSerialized>(
        "NavAgentSerialized", &SerializedComponents::NavAgentSerialized::CheckContent);
}

}  // namespace ZeltoGame
