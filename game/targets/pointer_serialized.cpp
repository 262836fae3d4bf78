/*
 * Gives a target's entity its marker in the starting state, so nothing shows before PointerSystem
 * picks a target. The marker is used untested, which relies on CheckContent.
 */
#include "game/targets/pointer_serialized.h"

#include "engine/assets/errors.h"
#include "game/targets/pointer_comp.h"

namespace ZeltoGame::SerializedComponents {

void PointerSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    pointer->SetActive(false);
    entity.AddComponent<Components::PointerComp>() = Components::PointerComp{pointer, false};
}

void PointerSerialized::CheckContent(PointerSerialized& authoring) {
    if (!authoring.pointer) {
        throw Engine::ContentError("pointer", "the marker is not set");
    }
}

}  // namespace ZeltoGame::SerializedComponents
