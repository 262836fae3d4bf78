/*
 * Binds a house in the scene to its entity. AddComponent uses the window light without testing it,
 * so it relies on CheckContent having accepted the house first.
 */
#include "game/targets/house_serialized.h"

#include "engine/assets/errors.h"
#include "game/targets/house_comp.h"

namespace ZeltoGame::SerializedComponents {

void HouseSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    windowLight->SetActive(false);
    entity.AddComponent<Components::HouseComp>().windowLight = windowLight;
}

void HouseSerialized::CheckContent(HouseSerialized& authoring) {
    if (!authoring.windowLight) {
        throw Engine::ContentError("windowLight", "the window light is not set");
    }
}

}  // namespace ZeltoGame::SerializedComponents
