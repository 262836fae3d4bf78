/*
 * Stores each end request as a component on a fresh entity, where PrototypeSystem's filters find
 * it; a restart goes straight to the scene manager.
 */
#include "game/levels/prototype_utils.h"

#include "game/levels/custom_scene_manager.h"
#include "game/levels/prototype_system.h"

namespace ZeltoGame {

void PrototypeUtils::LevelCompleted(Zelto::Ecs::World& world, float delay) {
    world.NewEntity().AddComponent<Systems::PrototypeSystem::LevelCompleteComp>().delay = delay;
}

void PrototypeUtils::LevelFailed(Zelto::Ecs::World& world, float delay) {
    world.NewEntity().AddComponent<Systems::PrototypeSystem::LevelFailedComp>().delay = delay;
}

// Does nothing while a level scene is already loading.
void PrototypeUtils::RestartLevel() {
    Game::CustomSceneManager::RestartLevel();
}

}  // namespace ZeltoGame
