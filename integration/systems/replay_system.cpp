/*
 * Records a live level frame by frame, or plays a recording back by driving the system manager.
 * While recording, FixedUpdate counts steps, Update copies the pointer and LateUpdate appends the
 * frame. In playback, ReplayUpdate and then ReplayLateUpdate have to be called once each per
 * frame: the first runs the fixed and frame passes on the recorded clock, the second the late
 * pass, after which frameCounter moves on.
 */
#include "integration/systems/replay_system.h"

#include "ecs/world/dtime.h"
#include "ecs/world/system_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/application.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Systems {
namespace {

// 86,400 seconds of ten million ticks each, so one tick is 100 nanoseconds.
constexpr std::int64_t TicksPerDay = 864'000'000'000;
constexpr std::string_view MetaSuffix = ".meta";

/// The files a recording directory query chooses from, newest first (ties in listing order).
std::vector<Engine::FileEntry> RecordingFiles(const std::filesystem::path& directoryPath) {
    std::vector<Engine::FileEntry> files;
    for (Engine::FileEntry& entry : Engine::Files::List(directoryPath)) {
        // Filtered here so that the newest, oldest and count queries agree on what a recording is.
        if (!entry.isDirectory && !entry.name.ends_with(MetaSuffix)) {
            files.push_back(std::move(entry));
        }
    }
    std::stable_sort(files.begin(), files.end(), [](const Engine::FileEntry& a, const Engine::FileEntry& b) {
        return a.lastWriteTime > b.lastWriteTime;
    });
    return files;
}

}  // namespace

ReplaySystem::ReplaySystem(bool record) {
    if (record) {
        replay.randomSeed = TodaySeed();
        Engine::Random::InitState(replay.randomSeed);
    } else {
        StartPlayback(Load());
    }
}

ReplaySystem::ReplaySystem(Replay recording) {
    StartPlayback(std::move(recording));
}

void ReplaySystem::StartPlayback(Replay recording) {
    replay = std::move(recording);
    // An empty recording has no frame to play: treated as no recording at all.
    if (replay.frames.empty()) {
        Engine::Log::Error("There is no replay to be played");
        // With this set isPlaying() is false, so the replay calls do nothing and the recording
        // callbacks take over. The early return also leaves automatic physics as it was.
        record = true;
        return;
    }
    // ReplayUpdate steps physics itself, as often as each frame recorded; automatic steps would
    // come on top of those.
    Engine::Physics::SetAutoSimulation(false);
    // Seeded before the first frame is played, so that random draws start from the same state as
    // in the recorded run.
    Engine::Random::InitState(replay.randomSeed);
    Engine::Log::Info("Playing Replay, frame count" + std::to_string(replay.frames.size()));
    record = false;
}

void ReplaySystem::FixedUpdate() {
    if (record) {
        ++nFixedUpdate;
    }
}

void ReplaySystem::Update() {
    // Without an input entity nothing is copied, and a recorded frame repeats the last pointer
    // snapshot.
    if (inputFilter->IsEmpty()) {
        return;
    }
    if (record) {
        rawInputComp = inputFilter->Get1(0);
    } else if (isPlaying()) {
        // Replaces the live snapshot, so this has to run after the system that samples the pointer
        // and before those that read it.
        inputFilter->Get1(0) = replay.frames[static_cast<std::size_t>(frameCounter)].rawInput;
    }
}

void ReplaySystem::LateUpdate() {
    if (record) {
        replay.frames.push_back(
            Frame{nFixedUpdate, Ecs::DTime::fixedDeltaTime, Ecs::DTime::deltaTime, rawInputComp});
        // Each frame counts its own steps: after two fixed steps the frame stores 2 and the next
        // one starts from 0.
        nFixedUpdate = 0;
    }
}

void ReplaySystem::OnDestroy() {
    if (record) {
        Engine::Log::Info("Save Replay, frame count" + std::to_string(replay.frames.size()));
    }
}

void ReplaySystem::ReplayUpdate() {
    if (!isPlaying()) {
        return;
    }
    const Frame frame = replay.frames[static_cast<std::size_t>(frameCounter)];
    // Set before the steps run, because systems read their step length from DTime.
    Ecs::DTime::fixedDeltaTime = frame.fixedDeltaTime;
    // FixedUpdate before the physics step, as in a live fixed step, so that moves made there count in
    // the same step.
    for (std::int32_t step = 0; step < frame.nFixedUpdate; ++step) {
        manager->FixedUpdate();
        Engine::Physics::Simulate(frame.fixedDeltaTime);
    }
    Ecs::DTime::deltaTime = frame.deltaTime;
    // frameCounter has not moved yet, so an Update of this system within the pass takes the
    // pointer from the same frame.
    manager->Update();
}

void ReplaySystem::ReplayLateUpdate() {
    if (!isPlaying()) {
        return;
    }
    manager->LateUpdate();
    // With three frames the counter goes 0, 1, 2, 3. At 3 playback is over, the pause is requested
    // once, and later calls return at the top.
    ++frameCounter;
    if (!isPlaying()) {
        Engine::Log::Warning("Replay ends");
        // The level holds its last recorded frame: no system runs and physics stays off.
        Engine::Application::RequestPause();
    }
}

bool ReplaySystem::isPlaying() const noexcept {
    return !record && static_cast<std::size_t>(frameCounter) < replay.frames.size();
}

void ReplaySystem::Save(const Replay& /*replay*/) {}

Replay ReplaySystem::Load() {
    return Replay{};
}

std::optional<Engine::FileEntry> ReplaySystem::GetNewestFile(const std::filesystem::path& directoryPath) {
    std::vector<Engine::FileEntry> files = RecordingFiles(directoryPath);
    if (files.empty()) {
        return std::nullopt;
    }
    // Among files with equal newest times this is the one listed first, because the sort is
    // stable.
    return std::move(files.front());
}

std::optional<Engine::FileEntry> ReplaySystem::GetOldestFile(const std::filesystem::path& directoryPath) {
    std::vector<Engine::FileEntry> files = RecordingFiles(directoryPath);
    if (files.empty()) {
        return std::nullopt;
    }
    // Among equally old files this is the one listed last.
    return std::move(files.back());
}

int ReplaySystem::GetNumberOfFiles(const std::filesystem::path& directoryPath) {
    return static_cast<int>(RecordingFiles(directoryPath).size());
}

std::int32_t ReplaySystem::SeedOfDay(int year, unsigned month, unsigned day) noexcept {
    using namespace std::chrono;
    constexpr sys_days Epoch = year_month_day{std::chrono::year{1}, January, std::chrono::day{1}};
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // Needs 64 bits, as a single day already exceeds the 32-bit range.
    const std::int64_t ticks = static_cast<std::int64_t>((date - Epoch).count()) * TicksPerDay;
    // The low 32 bits, read as a signed number.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

std::int32_t ReplaySystem::TodaySeed() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024. The date is
    // local, which keeps the seed the same until local midnight.
    return SeedOfDay(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                     static_cast<unsigned>(local.tm_mday));
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
