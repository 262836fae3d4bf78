// The authoring behaviours of the targets and barriers that only copy their settings.
#include "game/targets/bottle_comp.h"
#include "game/targets/bottle_serialized.h"
#include "game/targets/movable_platform_comp.h"
#include "game/targets/movable_platform_serialized.h"
#include "game/targets/physics_obstacle_comp.h"
#include "game/targets/physics_obstacle_serialized.h"
#include "game/targets/target_citizen_comp.h"
#include "game/targets/target_citizen_serialized.h"

namespace ZeltoGame::SerializedComponents {

void BottleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::BottleComp>();
}

void MovablePlatformSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // The barrier starts closed: until TargetPlatformSystem sets this flag, a player entering it
    // crashes. AddComponent returns a reference, so the write reaches the stored component.
    entity.AddComponent<Components::MovablePlatformComp>().isActivated = false;
}

void PhysicsObstacleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // Starts as not hit, set explicitly rather than left to whatever the new component holds.
    entity.AddComponent<Components::PhysicsObstacleComp>().isHit = false;
}

void TargetCitizenSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // The initialiser is positional: false goes to isHit and the authored speed to speed, so
    // reordering the fields of TargetCitizenComp means changing this line too.
    entity.AddComponent<Components::TargetCitizenComp>() = Components::TargetCitizenComp{false, speed};
}

}  // namespace ZeltoGame::SerializedComponents
