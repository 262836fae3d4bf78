// The authoring behaviours of the targets and barriers that only copy their settings.
#include "game/authoring/bottle_serialized.h"
#include "game/authoring/movable_platform_serialized.h"
#include "game/authoring/physics_obstacle_serialized.h"
#include "game/authoring/target_citizen_serialized.h"
#include "game/components/bottle_comp.h"
#include "game/components/movable_platform_comp.h"
#include "game/components/physics_obstacle_comp.h"
#include "game/components/target_citizen_comp.h"

namespace ZeltoGame::SerializedComponents {

// Copies no setting; adding the component is all that binding does.
void BottleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::BottleComp>();
}

// AddComponent returns a reference to the component, so the flag is set on it directly and the
// platform starts out not activated.
void MovablePlatformSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::MovablePlatformComp>().isActivated = false;
}

// Clears the flag explicitly, so the obstacle starts as not hit whatever the added component held.
void PhysicsObstacleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::PhysicsObstacleComp>().isHit = false;
}

// Replaces the whole component, with the authored speed as its second value. The values go by
// position, so reordering the fields of TargetCitizenComp would break this line.
void TargetCitizenSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::TargetCitizenComp>() = Components::TargetCitizenComp{false, speed};
}

}  // namespace ZeltoGame::SerializedComponents
