#pragma once

#include "engine/core/files.h"
#include "engine/scene/find.h"
#include "engine/ui/canvas.h"
#include "game/levels/custom_scene_manager.h"
#include "game/levels/prototype_system.h"
#include "game/shared/level_state.h"
#include "lib/data/data_manager.h"
#include "tests/game/support/game_test.h"

#include <string_view>

namespace ZeltoGame::Testing {

/// Tests of the level's end over the end levels of the fixture (scenes/end_level_1 to 3, listed in
/// the fixture's DefLevelList: a finish line across the road 8, 12 and 16 ahead of the character,
/// who rides at 8 a second; popups templates/end_complete_popup and end_failed_popup).
class LevelEndTest : public GameTest {
  protected:
    static constexpr std::string_view CompletePopup = "Level Complete Popup";
    static constexpr std::string_view FailedPopup = "Level Failed Popup";

    /// How many copies of the popup (a canvas root of that name) are shown.
    [[nodiscard]] static int Shown(std::string_view popup) {
        int count = 0;
        for (const Engine::Ref<Engine::Canvas>& canvas : Engine::FindAllActive<Engine::Canvas>()) {
            count += canvas->sceneObject()->name() == popup ? 1 : 0;
        }
        return count;
    }

    [[nodiscard]] static SharedData::LevelState& State() {
        return *LevelSystem<Systems::PrototypeSystem>().levelState;
    }

    [[nodiscard]] static bool SaveFileExists() {
        return Engine::Files::Exists(ZeltoLib::DataManagement::DataManager::FilePath());
    }
    /// The progress the save file holds, as a new run reads it (-1 when none is stored).
    [[nodiscard]] static int SavedProgress() {
        ZeltoLib::DataManagement::DataManager::ResetForTests();
        return ZeltoLib::DataManagement::DataManager::GetInt(Game::CustomSceneManager::LastUnlockedLevelKey,
                                                             -1);
    }
};

}  // namespace ZeltoGame::Testing
