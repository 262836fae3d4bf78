/*
 * Copies the authored road and speed into a new MovementComp, which MovementSystem then advances
 * from fraction 0.
 */
#include "game/ride/movement_serialized.h"

#include "game/ride/movement_comp.h"

namespace ZeltoGame::SerializedComponents {

void MovementSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::MovementComp>() = Components::MovementComp{spline, 0.0, speed};
}

}  // namespace ZeltoGame::SerializedComponents
