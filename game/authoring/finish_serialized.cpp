/*
 * Marks the bound entity with a FinishComp, setting no field and leaving the world unused.
 */
#include "game/authoring/finish_serialized.h"

#include "game/components/finish_comp.h"

namespace ZeltoGame::SerializedComponents {

void FinishSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::FinishComp>();
}

}  // namespace ZeltoGame::SerializedComponents
