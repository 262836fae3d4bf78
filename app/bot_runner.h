#pragma once

#include "app/frame_host.h"
#include "app/headless_options.h"
#include "app/level_bot.h"
#include "app/screen_taps.h"
#include "engine/core/ref.h"
#include "game/level_controller.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace ZeltoGame::SharedData {
class LevelState;
}

namespace Zelto::App {

/// The frame loop's host in `delivery-headless`: no window, a clock that advances one fixed frame
/// time per frame, and a bot for the player. Once the boot scene has loaded the first level it
/// plays level after level. Before a level's first try it does the script's next action through the
/// touch screen. A try ends when the game says the level is over (or after the time limit); after a
/// failed try the bot presses Try again on the failure popup, until the level has failed
/// `giveUp` times. Then the level is reported in one line and, after a pause, the next level loads,
/// as the continue button would load it. After the last one, or at the first error logged, it
/// prints the summary and asks to quit; a level completed before that error (a save that failed at
/// its end) is reported first.
class BotRunner final : public FrameHost {
  public:
    /// Seconds of simulated play per frame.
    static constexpr double FrameTime = 1.0 / 60.0;
    /// Seconds the runner looks at the end of a try (the end's delays run out, its popup shows)
    /// before it takes the result and goes on.
    static constexpr double EndPauseSeconds = 1.5;
    /// Seconds a level may take to load after Try again was pressed.
    static constexpr double RetryLoadSeconds = 5.0;

    enum class Result { Completed, Failed, Unfinished };

    /// What one level came to, over its tries.
    struct LevelRecord {
        int level = 0;
        std::string scene;
        /// Of the last try.
        Result result = Result::Unfinished;
        /// Of every try.
        int hits = 0;
        int misses = 0;
        int swapsUp = 0;
        int swapsDown = 0;
        /// Tries that failed, and the Try again presses.
        int failures = 0;
        int retries = 0;
        /// At the end of the last try.
        float progress = 0.0f;
        int vehicle = 0;
        /// Frames from each try's waking to its end, added up.
        int frames = 0;
        /// What the script did before the first try.
        std::vector<ScriptAction> script;
        /// The frames of each try, in play order.
        std::vector<int> tryFrames;
        /// The stored progress after the level (the counter of the next level to play, as the save
        /// data holds it; 0 when it holds none, as the game reads it).
        int storedProgress = 0;
    };

    /// Writes its lines to `out`.
    BotRunner(const HeadlessOptions& options, std::ostream& out);

    [[nodiscard]] std::vector<AppEvent> PollEvents() override;
    void Present() override;
    void SaveScreenshot(const std::filesystem::path& file) override;
    [[nodiscard]] double Now() override;

    [[nodiscard]] const std::vector<LevelRecord>& records() const noexcept { return records_; }
    /// Every level played was completed.
    [[nodiscard]] bool allCompleted() const noexcept;

    /// "completed", "failed", "unfinished".
    [[nodiscard]] static std::string_view Name(Result result) noexcept;
    /// What a try that has ended came to: completed when the level was completed, even when it was
    /// crashed into afterwards, as the level's end decides; else failed on a crash; else unfinished.
    [[nodiscard]] static Result TryResult(const ZeltoGame::SharedData::LevelState& state) noexcept;
    /// The line of one level.
    [[nodiscard]] static std::string Line(const LevelRecord& record);
    /// The line of one level as one JSON object.
    [[nodiscard]] static std::string JsonLine(const LevelRecord& record);

  private:
    void BeginTry(ZeltoGame::LevelController& controller);
    /// Takes the try's result; Try again or the level's end.
    void EndTry();
    /// Adds the try's result and counts to the level's.
    void TakeTry();
    /// Records the level and prints its line.
    void ReportLevel();
    void EndLevel();
    void PrintSummary();

    const HeadlessOptions& options_;
    std::ostream& out_;
    LevelBot bot_;
    /// The taps under way: the script's action, or Try again.
    ScreenTaps taps_;
    std::vector<LevelRecord> records_;
    /// The level being played; missing between levels.
    Engine::Ref<ZeltoGame::LevelController> level_;
    /// The level last reported, still running until the next one has loaded.
    Engine::Ref<ZeltoGame::LevelController> ended_;
    LevelRecord current_;
    /// Frames since the try was seen to be over; negative while it runs.
    int endFrames_ = -1;
    /// Frames of the try under way.
    int tryFrames_ = 0;
    /// Try again was pressed: the level that wakes next is the same level's next try.
    bool retrying_ = false;
    /// Frames since Try again was pressed, while no level has woken.
    int retryFrames_ = 0;
    long long totalFrames_ = 0;
    /// Errors logged before the run; one more ends it.
    int errorsAtStart_ = 0;
    bool finished_ = false;
};

}  // namespace Zelto::App
