#include "app/bot_runner.h"

#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "game/level_controller.h"
#include "game/scenes/custom_scene_manager.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace Zelto::App {
namespace {

std::vector<AppEvent> AsAppEvents(const std::vector<Engine::InputEvent>& events) {
    return {events.begin(), events.end()};
}

int FramesOf(double seconds) {
    return static_cast<int>(std::lround(seconds / BotRunner::FrameTime));
}

std::string Seconds(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", frames * BotRunner::FrameTime);
    return text;
}

}  // namespace

BotRunner::BotRunner(const HeadlessOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      bot_(options.seed, static_cast<float>(FrameTime)),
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

std::string BotRunner::Line(const LevelRecord& record) {
    return "level " + std::to_string(record.level) + ": " + std::string(Name(record.result)) + ", " +
           std::to_string(record.hits) + " hits, " + std::to_string(record.misses) + " misses, " +
           std::to_string(record.frames) + " frames, " + Seconds(record.frames) + " (" + record.scene + ")";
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
        // Something broke (a level that does not load leaves the old one running): stop here.
        PrintSummary();
        finished_ = true;
        return {QuitRequested{}};
    }
    if (!level_) {
        // Between levels only: a search of the whole scene is not for every frame.
        const Engine::Ref<ZeltoGame::LevelController> running =
            Engine::FindFirstActive<ZeltoGame::LevelController>();
        if (running && running != ended_) {
            BeginLevel(*running);
        }
    }
    if (!level_) {
        return {};
    }
    if (endFrames_ < 0) {
        if (level_->levelState().IsLevelOver() || current_.frames >= FramesOf(MaximumLevelSeconds)) {
            endFrames_ = 0;
            return AsAppEvents(bot_.Release());
        }
        return AsAppEvents(bot_.NextFrame(level_->gameWorld()));
    }
    if (++endFrames_ < FramesOf(EndPauseSeconds)) {
        return {};
    }
    EndLevel();
    if (static_cast<int>(records_.size()) == options_.levels) {
        PrintSummary();
        finished_ = true;
        return {QuitRequested{}};
    }
    Game::CustomSceneManager::LoadNextLevel();
    return {};
}

void BotRunner::BeginLevel(ZeltoGame::LevelController& controller) {
    level_ = Engine::Ref<ZeltoGame::LevelController>(&controller);
    current_ = LevelRecord{};
    current_.level = Game::CustomSceneManager::currentLevel;
    current_.scene = Engine::SceneManager::GetActiveScene()->path();
    endFrames_ = -1;
    bot_.StartLevel();
}

void BotRunner::EndLevel() {
    const ZeltoGame::SharedData::LevelState& state = level_->levelState();
    current_.result = state.levelCompleted ? Result::Completed
                      : state.levelFailed  ? Result::Failed
                                           : Result::Unfinished;
    current_.hits = bot_.hits();
    current_.misses = bot_.misses();
    records_.push_back(current_);
    out_ << Line(current_) << '\n' << std::flush;
    ended_ = level_;
    level_ = nullptr;
}

void BotRunner::PrintSummary() {
    int completed = 0;
    int failed = 0;
    int hits = 0;
    int misses = 0;
    int frames = 0;
    for (const LevelRecord& record : records_) {
        completed += record.result == Result::Completed ? 1 : 0;
        failed += record.result == Result::Failed ? 1 : 0;
        hits += record.hits;
        misses += record.misses;
        frames += record.frames;
    }
    const int unfinished = static_cast<int>(records_.size()) - completed - failed;
    out_ << records_.size() << (records_.size() == 1 ? " level" : " levels") << " from level "
         << (records_.empty() ? 0 : records_.front().level) << ", seed " << options_.seed << ": " << completed
         << " completed, " << failed << " failed, " << unfinished << " unfinished; " << hits << " hits, "
         << misses << " misses; " << frames << " frames, " << Seconds(frames) << " of play\n"
         << std::flush;
}

void BotRunner::Present() {
    ++totalFrames_;
    if (level_ && endFrames_ < 0) {
        ++current_.frames;
        bot_.CountFeedback(level_->gameWorld());
    }
}

void BotRunner::SaveScreenshot(const std::filesystem::path& file) {
    throw std::logic_error("delivery-headless draws nothing, so it cannot write " + file.string());
}

double BotRunner::Now() {
    return static_cast<double>(totalFrames_) * FrameTime;
}

}  // namespace Zelto::App
