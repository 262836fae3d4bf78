/*
 * Tags the entity with an empty marker, which FinishSystem's filter pairs with trigger-entered
 * events.
 */
#include "game/levels/finish_serialized.h"

#include "game/levels/finish_comp.h"

namespace ZeltoGame::SerializedComponents {

void FinishSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::FinishComp>();
}

}  // namespace ZeltoGame::SerializedComponents
