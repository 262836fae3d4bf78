/*
 * Boots the game on Awake: loads the stored data before asking for the last unlocked level.
 */
#include "game/scenes/preload.h"

#include "game/scenes/custom_scene_manager.h"
#include "game/ui/vibration_manager.h"
#include "lib/data/data_manager.h"

void Preload::Awake() {
    ZeltoLib::DataManagement::DataManager::Load();
    VibrationManager::TouchInstance();
    Game::CustomSceneManager::LoadLastUnlockedLevel();
}
