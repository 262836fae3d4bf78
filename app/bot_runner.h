#pragma once

#include "app/frame_host.h"
#include "app/headless_options.h"
#include "app/level_bot.h"
#include "engine/core/ref.h"
#include "game/level_controller.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Zelto::App {

/// The frame loop's host in `delivery-headless`: no window, a clock that advances one fixed frame
/// time per frame, and a bot for the player. Once the boot scene has loaded the first level it
/// plays level after level: each level ends when the game says it is over (or after
/// MaximumLevelSeconds), is reported in one line, and after a pause the next level loads, as the
/// continue button would load it. After the last one, or at the first error logged, it prints the
/// summary and asks to quit.
class BotRunner final : public FrameHost {
  public:
    /// Seconds of simulated play per frame.
    static constexpr double FrameTime = 1.0 / 60.0;
    /// A level still running after this long is given up as unfinished.
    static constexpr double MaximumLevelSeconds = 240.0;
    /// Seconds the runner looks at the end of a level (the end's delays run out, its popup shows)
    /// before it takes the result and goes on.
    static constexpr double EndPauseSeconds = 1.5;

    enum class Result { Completed, Failed, Unfinished };

    /// What one level came to.
    struct LevelRecord {
        int level = 0;
        std::string scene;
        Result result = Result::Unfinished;
        int hits = 0;
        int misses = 0;
        /// Frames from the level's waking to its end.
        int frames = 0;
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
    /// The line of one level.
    [[nodiscard]] static std::string Line(const LevelRecord& record);

  private:
    void BeginLevel(ZeltoGame::LevelController& controller);
    void EndLevel();
    void PrintSummary();

    const HeadlessOptions& options_;
    std::ostream& out_;
    LevelBot bot_;
    std::vector<LevelRecord> records_;
    /// The level being played; missing between levels.
    Engine::Ref<ZeltoGame::LevelController> level_;
    /// The level last reported, still running until the next one has loaded.
    Engine::Ref<ZeltoGame::LevelController> ended_;
    LevelRecord current_;
    /// Frames since the level was seen to be over; negative while it runs.
    int endFrames_ = -1;
    long long totalFrames_ = 0;
    /// Errors logged before the run; one more ends it.
    int errorsAtStart_ = 0;
    bool finished_ = false;
};

}  // namespace Zelto::App
