/*
 * Plays levels without a window as the frame loop's host: PollEvents decides what happens next and
 * returns the frame's input, Present advances the clock and counts the try's frames. A try passes
 * from BeginTry through taps and bot input to a pause, then EndTry either presses Try again or
 * reports the level and loads the next. Which step is due follows from level_, retrying_,
 * endFrames_ and taps_ together, so they have to change in step. The run ends at the wanted number
 * of levels or at the first new error, and later polls only ask to quit.
 */
#include "app/bot_runner.h"

#include "app/interface_taps.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "game/level_controller.h"
#include "game/levels/custom_scene_manager.h"
#include "game/shared/level_state.h"
#include "lib/data/data_manager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace Zelto::App {
namespace {

using ZeltoLib::DataManagement::DataManager;

std::vector<AppEvent> AsAppEvents(const std::vector<Engine::InputEvent>& events) {
    return {events.begin(), events.end()};
}

int FramesOf(double seconds) {
    // Rounds to the nearest frame, since a quotient just below a whole number would otherwise lose
    // one: 1.5 s gives 90 frames, 5 s gives 300.
    return static_cast<int>(std::lround(seconds / BotRunner::FrameTime));
}

std::string Seconds(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", frames * BotRunner::FrameTime);
    return text;
}

/// The shortest text that reads back as `value` for the halves the progress moves in.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Count(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// Keeps references to options and out, so both have to outlive the runner. Errors already counted
// here do not end the run; PollEvents compares against this baseline.
BotRunner::BotRunner(const HeadlessOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      bot_(options.seed, options.skill, static_cast<float>(FrameTime)),
      errorsAtStart_(Engine::Log::Count(Engine::LogLevel::Error)) {}

std::string_view BotRunner::Name(Result result) noexcept {
    switch (result) {
        case Result::Completed:
            return "completed";
        case Result::Failed:
            return "failed";
        case Result::Unfinished:
            break;
    }
    return "unfinished";
}

BotRunner::Result BotRunner::TryResult(const ZeltoGame::SharedData::LevelState& state) noexcept {
    if (state.levelCompleted) {
        return Result::Completed;
    }
    return state.levelFailed ? Result::Failed : Result::Unfinished;
}

std::string BotRunner::Line(const LevelRecord& record) {
    std::string line = "level " + std::to_string(record.level) + ": " + std::string(Name(record.result)) +
                       ", " + std::to_string(record.hits) + " hits, " + std::to_string(record.misses) +
                       " misses, progress " + Number(record.progress) + ", vehicle " +
                       std::to_string(record.vehicle) + " (" + std::to_string(record.swapsUp) + " up, " +
                       std::to_string(record.swapsDown) + " down), " +
                       Count(record.failures, "failure", "failures") + ", " +
                       Count(record.retries, "retry", "retries") + ", " + std::to_string(record.frames) +
                       " frames, " + Seconds(record.frames) + " (" + record.scene + ")";
    for (std::size_t i = 0; i < record.script.size(); ++i) {
        line += (i == 0 ? ", after " : " and ") + std::string(ToString(record.script[i]));
    }
    return line;
}

std::string BotRunner::JsonLine(const LevelRecord& record) {
    // Made an array explicitly, so a level without script actions prints [] and not null.
    nlohmann::ordered_json script = nlohmann::ordered_json::array();
    for (const ScriptAction action : record.script) {
        script.push_back(ToString(action));
    }
    const nlohmann::ordered_json line = {
        {"level", record.level},
        {"scene", record.scene},
        {"result", Name(record.result)},
        {"hits", record.hits},
        {"misses", record.misses},
        {"swapsUp", record.swapsUp},
        {"swapsDown", record.swapsDown},
        {"failures", record.failures},
        {"retries", record.retries},
        {"progress", record.progress},
        {"vehicle", record.vehicle},
        {"frames", record.frames},
        {"script", script},
        {"tryFrames", record.tryFrames},
        {"storedProgress", record.storedProgress},
    };
    return line.dump();
}

bool BotRunner::allCompleted() const noexcept {
    for (const LevelRecord& record : records_) {
        if (record.result != Result::Completed) {
            return false;
        }
    }
    return true;
}

std::vector<AppEvent> BotRunner::PollEvents() {
    if (finished_) {
        return {QuitRequested{}};
    }
    if (Engine::Log::Count(Engine::LogLevel::Error) > errorsAtStart_) {
        // Something broke (a level that does not load leaves the old one running, a save failed at a
        // level's end): stop here, but a level completed before it counts.
        if (level_ && !retrying_ && TryResult(level_->levelState()) == Result::Completed) {
            // While Try again is being pressed the failed try is already in current_, so the
            // condition leaves that case out and nothing is added twice.
            TakeTry();
            ReportLevel();
        }
        PrintSummary();
        finished_ = true;
        return {QuitRequested{}};
    }
    if (!level_) {
        // Between levels only: a search of the whole scene is not for every frame.
        const Engine::Ref<ZeltoGame::LevelController> running =
            Engine::FindFirstActive<ZeltoGame::LevelController>();
        // The level just ended can stay active until its successor has loaded; without the
        // comparison it would be begun a second time.
        if (running && running != ended_) {
            BeginTry(*running);
        } else if (retrying_ && ++retryFrames_ > FramesOf(RetryLoadSeconds)) {
            // Logging an error is what stops the run: the next poll sees the higher count, prints
            // the summary and quits. The limit is 300 polls, so the 301st without a level gets
            // here.
            Engine::Log::Error("Try again on the failure popup of level " + std::to_string(current_.level) +
                               " loaded no level");
        }
    }
    if (!level_) {
        return {};
    }
    // Taps come before the bot's own input, so a script action finishes before the first throw.
    // Its frames still count in tryFrames_, and so towards the time limit.
    if (!taps_.done()) {
        return AsAppEvents(taps_.NextFrame());
    }
    if (retrying_) {
        // Try again was pressed: the level's next try wakes in a new scene.
        ended_ = level_;
        level_ = nullptr;
        retryFrames_ = 0;
        return {};
    }
    // Release is asked for once, on the poll that finds the try over; from then on endFrames_ is 0
    // or more and the bot gets no more turns.
    if (endFrames_ < 0) {
        if (level_->levelState().IsLevelOver() || tryFrames_ >= FramesOf(options_.timeLimit)) {
            endFrames_ = 0;
            return AsAppEvents(bot_.Release());
        }
        return AsAppEvents(bot_.NextFrame(level_->gameWorld()));
    }
    // Polls 1 to 89 of the pause return nothing and the 90th goes on to EndTry, so the result is
    // read from the level's state after the pause.
    if (++endFrames_ < FramesOf(EndPauseSeconds)) {
        return {};
    }
    EndTry();
    if (finished_) {
        return {QuitRequested{}};
    }
    return {};
}

void BotRunner::BeginTry(ZeltoGame::LevelController& controller) {
    level_ = Engine::Ref<ZeltoGame::LevelController>(&controller);
    endFrames_ = -1;
    tryFrames_ = 0;
    if (retrying_) {
        retrying_ = false;
        bot_.StartTry();
        return;
    }
    current_ = LevelRecord{};
    current_.level = Game::CustomSceneManager::currentLevel;
    bot_.StartLevel(current_.level);
    current_.scene = Engine::SceneManager::GetActiveScene()->path();
    if (!options_.script.empty()) {
        // records_ holds the levels already reported, so its size is this level's place in the
        // run. With three actions, the first four levels get actions 0, 1, 2 and 0.
        const ScriptAction action = options_.script[records_.size() % options_.script.size()];
        current_.script.push_back(action);
        InterfaceTaps::Play(taps_, action, FrameTime);
    }
}

void BotRunner::EndTry() {
    TakeTry();
    if (current_.result == Result::Failed) {
        ++current_.failures;
        // With giveUp 3 the first two failures lead to a retry and the third ends the level,
        // leaving failures 3 and retries 2. An unfinished try is not retried.
        if (current_.failures < options_.giveUp) {
            ++current_.retries;
            retrying_ = true;
            InterfaceTaps::TryAgain(taps_);
            return;
        }
    }
    EndLevel();
}

// Has to run once per try, as it adds to the level's sums. Result, progress and vehicle are
// overwritten instead. Tries of 600 and 900 frames give frames 1500 and tryFrames 600, 900.
void BotRunner::TakeTry() {
    current_.result = TryResult(level_->levelState());
    current_.hits += bot_.hits();
    current_.misses += bot_.misses();
    current_.swapsUp += bot_.swapsUp();
    current_.swapsDown += bot_.swapsDown();
    current_.progress = bot_.progress();
    current_.vehicle = bot_.vehicle();
    current_.frames += tryFrames_;
    current_.tryFrames.push_back(tryFrames_);
}

// Fills in the stored progress before the copy goes into records_, and hands the level to ended_
// before clearing level_, or the reference would be lost.
void BotRunner::ReportLevel() {
    const std::int32_t* stored =
        DataManager::Data().intTable.Find(Game::CustomSceneManager::LastUnlockedLevelKey);
    current_.storedProgress = stored != nullptr ? *stored : 0;
    records_.push_back(current_);
    out_ << (options_.json ? JsonLine(current_) : Line(current_)) << '\n' << std::flush;
    ended_ = level_;
    level_ = nullptr;
}

void BotRunner::EndLevel() {
    ReportLevel();
    if (static_cast<int>(records_.size()) == options_.levels) {
        PrintSummary();
        finished_ = true;
        return;
    }
    Game::CustomSceneManager::LoadNextLevel();
}

void BotRunner::PrintSummary() {
    int completed = 0;
    int failed = 0;
    LevelRecord total;
    for (const LevelRecord& record : records_) {
        completed += record.result == Result::Completed ? 1 : 0;
        failed += record.result == Result::Failed ? 1 : 0;
        total.hits += record.hits;
        total.misses += record.misses;
        total.swapsUp += record.swapsUp;
        total.swapsDown += record.swapsDown;
        total.failures += record.failures;
        total.retries += record.retries;
        total.frames += record.frames;
    }
    // Whatever is neither completed nor failed: of 5 levels with 3 completed and 1 failed, 1 is
    // left.
    const int unfinished = static_cast<int>(records_.size()) - completed - failed;
    out_ << records_.size() << (records_.size() == 1 ? " level" : " levels") << " from level "
         << (records_.empty() ? 0 : records_.front().level) << ", seed " << options_.seed << ", skill "
         << Number(options_.skill) << ": " << completed << " completed, " << failed << " failed, "
         << unfinished << " unfinished; " << total.hits << " hits, " << total.misses << " misses; "
         << Count(total.swapsUp, "swap up", "swaps up") << ", " << total.swapsDown << " down; "
         << Count(total.failures, "failure", "failures") << ", " << Count(total.retries, "retry", "retries")
         << "; " << total.frames << " frames, " << Seconds(total.frames) << " of play\n"
         << std::flush;
}

void BotRunner::Present() {
    ++totalFrames_;
    // Frames of the end's pause and of the Try again taps are left out of the try's length, and
    // the bot does not watch the level during them.
    if (level_ && endFrames_ < 0 && !retrying_) {
        ++tryFrames_;
        bot_.Watch(level_->gameWorld());
    }
}

void BotRunner::SaveScreenshot(const std::filesystem::path& file) {
    throw std::logic_error("delivery-headless draws nothing, so it cannot write " + file.string());
}

double BotRunner::Now() {
    // Multiplied from the frame count rather than summed up, so rounding does not build up: 90
    // frames read as 1.5 s.
    return static_cast<double>(totalFrames_) * FrameTime;
}

}  // namespace Zelto::App
