#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_list_scriptable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

/// Which level scene is played, and its loading behind the loading screen. Every level change goes
/// through here: the counter of the level (`currentLevel`) counts on past the end of the level list,
/// where it maps onto the list's levels from ShuffledFrom on in one shuffled order per run. Progress
/// is the stored counter of the next level to play. Main thread only; state lives for the process.
class CustomSceneManager {
  public:
    CustomSceneManager() = delete;

    /// The object that loads one level scene: kept across scene loads, it shows the loading screen,
    /// waits a frame, loads the scene, waits a frame more, then removes the screen and itself.
    class SceneLoaderMono final : public Engine::Behaviour {
      public:
        /// The scene to load; set right after the behaviour is added, before its first frame.
        std::string sceneName;

      protected:
        void Awake() override;
        void Start() override;
        void OnDestroy() override;

      private:
        Engine::Routine LoadRoutine();
        void ShowLoadingPopup();
        /// Removes the loading screen and the loader, and lets the next load request through.
        void Finish();

        Engine::Ref<Engine::SceneObject> loadingPopup_;
    };

    /// The save key of the progress: the counter of the next level to play.
    static constexpr std::string_view LastUnlockedLevelKey = "last_unlocked_level";
    /// The name of each loader's object.
    static constexpr std::string_view SceneLoaderName = "SceneLoader";
    /// The loading screen's canvas is drawn above the level's own.
    static constexpr int LoadingPopupSortingOrder = 10;
    /// The seed of the shared random generator when the order past the end is made.
    static constexpr int ShuffleSeed = 20;
    /// The first list index replayed past the end of a list longer than this; the levels before it
    /// are played once only.
    static constexpr int ShuffledFrom = 10;

    /// The counter of the level being played or loaded; -1 until the first level load (a level scene
    /// opened directly runs with -1). Shown by the level label and carried by the analytics reports.
    static inline std::int32_t currentLevel = -1;

    /// The level list, asked of the resources by name at each use; missing when there is none.
    [[nodiscard]] static Engine::Ref<LevelListScriptable> LoadLevelList();

    /// Raises the stored progress to the counter after currentLevel (it never goes down) and saves; a
    /// save that fails is logged and play goes on. Then reads the next level's scene file ahead
    /// (SceneManager::ReadAhead), so that the continue button's load has less to do.
    static void LevelComplete();
    /// Loads the level after the current one.
    static void LoadNextLevel();
    /// Loads the current level again.
    static void RestartLevel();
    /// Loads the level the stored progress names (0 on a first start). A negative stored value plays
    /// level 0, and 0 is stored and saved in its place.
    static void LoadLastUnlockedLevel();

    /// A loader is under way; load requests are ignored until it has finished or failed.
    [[nodiscard]] static bool isLoading() noexcept;

    /// Back to the start of a run: counter -1, no shuffled order, no loader.
    static void ResetForTests() noexcept;

  private:
    [[nodiscard]] static std::int32_t LastUnlockedLevel();
    static void SetLastUnlockedLevel(std::int32_t level);

    /// The counter after `levelNo`: one more, except past the largest counter, where it steps back by
    /// one round of the levels the list cycles through, so play goes on to the scene that round puts
    /// next.
    [[nodiscard]] static std::int32_t LevelAfter(std::int32_t levelNo);
    /// Records the counter, maps it to a scene of the list and loads it.
    static void LoadLevelScene(std::int32_t levelNo);
    /// Reads ahead the scene the counter `levelNo` plays, when that is known without loading the list
    /// (a level is under way, so it is loaded) and without making the shuffled order (which draws
    /// random numbers that play would otherwise draw later).
    static void ReadAheadLevelScene(std::int32_t levelNo);
    /// The list index the counter `levelNo` (0 or more) plays, for a list of `count` levels (1 or more).
    [[nodiscard]] static std::size_t LevelIndex(std::int32_t levelNo, std::size_t count);
    /// A new loader object for `sceneName`.
    static void LoadScene(const std::string& sceneName);

    /// The list indices replayed past the end, in play order; made once per run.
    static inline std::optional<std::vector<std::size_t>> randomLevels;
    /// The loader under way; missing when none is.
    static inline Engine::Ref<SceneLoaderMono> loader_;
};

}  // namespace Game
