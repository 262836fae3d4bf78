#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/core/files.h"
#include "integration/components/raw_input_comp.h"
#include "integration/systems/replay.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Zelto::ZeltoEcsIntegration::Systems {

/// Records, per frame, the pointer snapshot and the frame timing of a live level, and plays such a
/// recording back so the level runs again the same way: in playback the level controller
/// (EasyLevelController with `record` false) stops using the engine's clock and physics loop, and this
/// system steps physics and the manager from the recorded frames while the recorded snapshot replaces
/// the live one.
///
/// Register it right after RawInputSystem and before the systems that read the pointer, so the
/// recorded snapshot overwrites the live one before anything reads it. Recordings live in memory only;
/// `replay` of a recording system is what a playing one takes.
class ReplaySystem final : public Ecs::System {
  public:
    /// Upper bound on stored recordings; nothing stores any yet.
    static constexpr int MaxNumberOfReplays = 10;

    /// Recording: a new empty recording seeded with TodaySeed(), which also seeds the engine's random
    /// generator. Playback: plays what Load() gives, which is never a recording in this build, so it
    /// logs the error "There is no replay to be played" and records instead.
    explicit ReplaySystem(bool record);
    /// Playback of `recording`: switches automatic physics simulation off, seeds the engine's random
    /// generator with the recording's seed and logs "Playing Replay, frame count" + the number of
    /// frames. An empty recording counts as none: the error above, and recording instead.
    explicit ReplaySystem(Replay recording);

    /// The recording being made or played.
    Replay replay;
    /// The frame being played.
    std::int32_t frameCounter = 0;
    /// Fixed steps counted since the last recorded frame.
    std::int32_t nFixedUpdate = 0;
    /// True while recording, false while playing.
    bool record = true;
    /// The snapshot taken in the current frame step.
    Zelto::Components::RawInputComp rawInputComp{};
    /// Row 0 is the "RawInput" entity's snapshot.
    Ecs::Injected<Ecs::Filter<Zelto::Components::RawInputComp>> inputFilter{this};

    /// Recording: counts the fixed step.
    void FixedUpdate() override;
    /// Recording: copies the live snapshot; playing: writes the recorded one over it.
    void Update() override;
    /// Recording: appends the frame.
    void LateUpdate() override;
    /// Recording: logs "Save Replay, frame count" + the number of frames recorded.
    void OnDestroy() override;

    /// The controller's frame step in playback: for the current recorded frame, its fixed steps (each
    /// the manager's FixedUpdate, then one physics step, as live), then the frame step with its frame
    /// time. Does nothing once the recording has been played to its end.
    void ReplayUpdate();
    /// The controller's after-frame step in playback: the manager's LateUpdate, then the next frame;
    /// after the last one it logs the warning "Replay ends", asks for a pause
    /// (Engine::Application::RequestPause) and playback stops: the level holds still.
    void ReplayLateUpdate();
    /// Whether playback is under way: playing, and frames are left.
    [[nodiscard]] bool isPlaying() const noexcept;

    /// Keeps nothing: recordings are not stored between runs.
    static void Save(const Replay& replay);
    /// A new empty recording: none is stored.
    [[nodiscard]] static Replay Load();

    /// Of the directory's files (not subdirectories), leaving out names ending in ".meta", the one
    /// written last (newest) or first (oldest); none when there is no such file. FileError when the
    /// directory cannot be listed.
    [[nodiscard]] static std::optional<Engine::FileEntry> GetNewestFile(
        const std::filesystem::path& directoryPath);
    [[nodiscard]] static std::optional<Engine::FileEntry> GetOldestFile(
        const std::filesystem::path& directoryPath);
    /// How many files those two choose from.
    [[nodiscard]] static int GetNumberOfFiles(const std::filesystem::path& directoryPath);

    /// The seed of a recording made on the given day: the low 32 bits of that day's midnight as a
    /// count of 100-nanosecond ticks since 1 January of year 1.
    [[nodiscard]] static std::int32_t SeedOfDay(int year, unsigned month, unsigned day) noexcept;
    /// SeedOfDay of today's local date.
    [[nodiscard]] static std::int32_t TodaySeed();

  private:
    void StartPlayback(Replay recording);
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
