/*
 * Boots the game in a fixed order: the save data must be loaded before progress is read.
 */
#include "game/levels/preload.h"

#include "game/levels/custom_scene_manager.h"
#include "game/popups/vibration_manager.h"
#include "lib/data/data_manager.h"

void Preload::Awake() {
    ZeltoLib::DataManagement::DataManager::Load();
    VibrationManager::TouchInstance();
    Game::CustomSceneManager::LoadLastUnlockedLevel();
}
