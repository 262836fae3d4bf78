#include "game/levels/custom_scene_manager.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/destroy.h"
#include "engine/ui/canvas.h"
#include "game/levels/resources_path.h"
#include "lib/data/data_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

namespace Game {
namespace {

using ZeltoLib::DataManagement::DataManager;

}  // namespace

Engine::Ref<LevelListScriptable> CustomSceneManager::LoadLevelList() {
    return Engine::Resources::Load<LevelListScriptable>(ResourcesPath::DefLevelList);
}

void CustomSceneManager::LevelComplete() {
    // Progress moves on only from the level it names or one past it, so completing an earlier level
    // keeps it; past the largest counter it steps back with the counter (LevelAfter).
    if (currentLevel >= LastUnlockedLevel()) {
        SetLastUnlockedLevel(LevelAfter(currentLevel));
    }
    // A save that fails has been logged; the level ends as it would, and the next save writes it.
    (void)DataManager::TrySave();
    ReadAheadLevelScene(LevelAfter(currentLevel));
}

void CustomSceneManager::LoadNextLevel() {
    LoadLevelScene(LevelAfter(currentLevel));
}

void CustomSceneManager::RestartLevel() {
    LoadLevelScene(currentLevel);
}

void CustomSceneManager::LoadLastUnlockedLevel() {
    const std::int32_t stored = LastUnlockedLevel();
    if (stored < 0) {
        // Progress only counts up from 0: a negative value is mended in the file too, not only played.
        Engine::Log::Warning("the stored progress " + std::to_string(stored) +
                             " is below 0; level 0 is played and stored");
        SetLastUnlockedLevel(0);
        (void)DataManager::TrySave();
    }
    LoadLevelScene(stored);
}

bool CustomSceneManager::isLoading() noexcept {
    return static_cast<bool>(loader_);
}

void CustomSceneManager::ResetForTests() noexcept {
    currentLevel = -1;
    randomLevels.reset();
    loader_ = nullptr;
}

std::int32_t CustomSceneManager::LastUnlockedLevel() {
    return DataManager::GetInt(LastUnlockedLevelKey, 0);
}

void CustomSceneManager::SetLastUnlockedLevel(std::int32_t level) {
    DataManager::SetInt(LastUnlockedLevelKey, level);
}

void CustomSceneManager::LoadLevelScene(std::int32_t levelNo) {
    // One load at a time: a second click on continue while the loading screen comes up would
    // otherwise skip a level and load twice.
    if (isLoading()) {
        return;
    }
    // A scene opened directly runs with the counter -1; its restart plays the first level.
    levelNo = std::max(levelNo, 0);
    currentLevel = levelNo;
    const Engine::Ref<LevelListScriptable> list = LoadLevelList();
    if (!list) {
        Engine::Log::Error("no level list \"" + std::string(ResourcesPath::DefLevelList) +
                           "\" to load level " + std::to_string(levelNo) + " from");
        return;
    }
    if (list->levels.empty()) {
        Engine::Log::Error("the level list \"" + std::string(ResourcesPath::DefLevelList) +
                           "\" holds no level to load level " + std::to_string(levelNo) + " from");
        return;
    }
    LoadScene(list->levels[LevelIndex(levelNo, list->levels.size())]);
}

void CustomSceneManager::ReadAheadLevelScene(std::int32_t levelNo) {
    if (currentLevel < 0) {
        return;
    }
    const Engine::Ref<LevelListScriptable> list = LoadLevelList();
    if (!list || list->levels.empty()) {
        return;
    }
    const std::size_t count = list->levels.size();
    const auto level = static_cast<std::size_t>(std::max(levelNo, 0));
    if (level >= count && count > static_cast<std::size_t>(ShuffledFrom) && !randomLevels) {
        return;
    }
    const std::string& scene = list->levels[LevelIndex(static_cast<std::int32_t>(level), count)];
    Engine::SceneManager::ReadAhead(scene);
}

std::int32_t CustomSceneManager::LevelAfter(std::int32_t levelNo) {
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    if (levelNo < Largest) {
        return levelNo + 1;
    }
    const Engine::Ref<LevelListScriptable> list = LoadLevelList();
    if (!list || list->levels.empty()) {
        return Largest;
    }
    // No counter follows the largest one: step back by one round of the levels it cycles through,
    // to the counter that plays the scene the round puts next.
    const std::size_t count = list->levels.size();
    const std::size_t round = count <= static_cast<std::size_t>(ShuffledFrom)
                                  ? count
                                  : count - static_cast<std::size_t>(ShuffledFrom);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(Largest) + 1 -
                                     static_cast<std::int64_t>(round));
}

std::size_t CustomSceneManager::LevelIndex(std::int32_t levelNo, std::size_t count) {
    const auto level = static_cast<std::size_t>(levelNo);
    if (level < count) {
        return level;
    }
    // A list without levels past ShuffledFrom has nothing to shuffle: play it round again whole.
    if (count <= static_cast<std::size_t>(ShuffledFrom)) {
        return level % count;
    }
    if (!randomLevels) {
        Engine::Random::InitState(ShuffleSeed);
        std::vector<std::size_t> order(count - static_cast<std::size_t>(ShuffledFrom));
        std::iota(order.begin(), order.end(), static_cast<std::size_t>(ShuffledFrom));
        const int size = static_cast<int>(order.size());
        for (int i = 0; i < size; ++i) {
            const int j = Engine::Random::Range(0, size);
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        }
        randomLevels = std::move(order);
    }
    return (*randomLevels)[level % randomLevels->size()];
}

void CustomSceneManager::LoadScene(const std::string& sceneName) {
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(std::string(SceneLoaderName));
    loader_ = object->AddBehaviour<SceneLoaderMono>();
    loader_->sceneName = sceneName;
}

void CustomSceneManager::SceneLoaderMono::Awake() {
    Engine::DontDestroyOnLoad(sceneObject());
}

void CustomSceneManager::SceneLoaderMono::Start() {
    StartRoutine(LoadRoutine());
}

void CustomSceneManager::SceneLoaderMono::OnDestroy() {
    if (loader_.Get() == this) {
        loader_ = nullptr;
    }
}

Engine::Routine CustomSceneManager::SceneLoaderMono::LoadRoutine() {
    ShowLoadingPopup();
    co_await Engine::NextFrame();
    // The old scene runs on behind the loading screen until the new one takes over. A load that
    // fails has logged why; the old scene stays and the next request may try again.
    const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(sceneName);
    co_await load;
    if (load.succeeded()) {
        co_await Engine::NextFrame();
    }
    Finish();
}

void CustomSceneManager::SceneLoaderMono::ShowLoadingPopup() {
    const Engine::Ref<Engine::Template> popupTemplate =
        Engine::Resources::Load<Engine::Template>(ResourcesPath::LoadingPopup);
    if (!popupTemplate) {
        Engine::Log::Error("no loading screen template \"" + std::string(ResourcesPath::LoadingPopup) +
                           "\"; the level loads without it");
        return;
    }
    loadingPopup_ = Engine::Instantiate(popupTemplate);
    if (const Engine::Ref<Engine::Canvas> canvas = loadingPopup_->GetBehaviour<Engine::Canvas>()) {
        canvas->sortingOrder = LoadingPopupSortingOrder;
    } else {
        Engine::Log::Error("the loading screen template \"" + std::string(ResourcesPath::LoadingPopup) +
                           "\" has no Canvas on its root");
    }
    Engine::DontDestroyOnLoad(loadingPopup_);
}

void CustomSceneManager::SceneLoaderMono::Finish() {
    Engine::Destroy(loadingPopup_);
    Engine::Destroy(sceneObject());
    if (loader_.Get() == this) {
        loader_ = nullptr;
    }
}

}  // namespace Game
