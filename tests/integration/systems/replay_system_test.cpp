/*
 * Records a short live run of a level and plays it back, to see that the systems behind the
 * ReplaySystem are shown the same thing twice. StartLevel sets the hooks of TestLevelController
 * and loads the scene; Record runs it live and returns a copy of the recording; a probe writes
 * what it sees into sightings_. A playback test therefore calls Record, keeps what it needs, and
 * calls StartLevel again, which clears the sightings and replaces replay_. The remaining tests
 * cover playback with nothing to play, the seed of a day and the file queries.
 */
#include "integration/systems/replay_system.h"

#include "ecs/world/dtime.h"
#include "ecs/world/filter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/application.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "integration/components/raw_input_comp.h"
#include "integration/systems/raw_input_system.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_system.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Systems::Replay;
using Systems::ReplaySystem;
using ::testing::ElementsAre;
using Zelto::Components::RawInputComp;

/// What the systems after the replay system saw in one frame step or fixed step.
struct Sighting {
    char step;  // 'F' fixed step, 'U' frame step
    float time;
    float ballHeight;
    bool isFingerDown;
    bool isFingerDownThisFrame;
    bool isFingerUpThisFrame;
    Engine::Vector3 mouseScreenPos;
    // Drawn in frame steps and left at 0 in fixed steps. Each draw moves the generator on, so
    // equal values need the same seed and the same number of draws before them.
    float random;

    // Compares the floats exactly: playback has to reproduce the run to the last bit, not nearly.
    friend bool operator==(const Sighting&, const Sighting&) = default;
};

void PrintTo(const Sighting& s, std::ostream* out) {
    *out << s.step << " t=" << s.time << " y=" << s.ballHeight << " down=" << s.isFingerDown
         << " went down=" << s.isFingerDownThisFrame << " went up=" << s.isFingerUpThisFrame << " at ("
         << s.mouseScreenPos.x << ", " << s.mouseScreenPos.y << ") random=" << s.random;
}

/// The replay scene: a ball falling from a height of 10. The level registers RawInputSystem, a
/// ReplaySystem and a probe that notes what the pointer snapshot, the clock, the ball and the random
/// generator show in each step.
class ReplaySystemTest : public IntegrationTest {
  protected:
    /// Plays the level live with `frames` (frame time, input fed before it) and returns the recording.
    Replay Record(const std::vector<std::pair<float, std::function<void()>>>& frames) {
        StartLevel([] { return std::make_unique<ReplaySystem>(true); }, false);
        for (const auto& [frameTime, feed] : frames) {
            if (feed) {
                feed();
            }
            // A driver has one frame time, so a run with varying times takes a new driver for each
            // frame.
            HeadlessDriver(frameTime).RunFrame();
        }
        // Returned as a copy, because the system that owns the recording goes with its level when
        // the next one is loaded.
        return replay_->replay;
    }

    /// A level whose replay system `make` builds, in playback mode when `playBack`.
    void StartLevel(const std::function<std::unique_ptr<ReplaySystem>()>& make, bool playBack) {
        sightings_.clear();
        // make is captured by copy, since the hook is static and outlives this call.
        TestLevelController::addSystems = [this, make](TestLevelController& level) {
            level.systemManager().AddSystem(std::make_unique<Zelto::Systems::RawInputSystem>(), 0);
            // The order of registration counts: the pointer snapshot is written first, the replay
            // system has its turn next, and the probe comes last to see the result of both.
            replay_ = &level.systemManager().AddSystem(make(), 0);
            auto probe = std::make_unique<ProbeSystem>();
            probe->onFixedUpdate = [this](ProbeSystem&) { Note('F', Ecs::DTime::fixedDeltaTime); };
            probe->onUpdate = [this](ProbeSystem&) { Note('U', Ecs::DTime::deltaTime); };
            level.systemManager().AddSystem(std::move(probe), 0);
        };
        // Relies on AddSystems having run before OnInject, as that is where replay_ gets its value
        // for this level.
        TestLevelController::onInject = [this, playBack](TestLevelController& level) {
            if (playBack) {
                level.PlayBack(replay_);
            }
        };
        Load("scenes/replay");
    }

    void Note(char step, float time) {
        const RawInputComp& input = World().GetFilter<Ecs::Filter<RawInputComp>>().Get1(0);
        sightings_.push_back({step, time, Object("/Ball")->transform()->position().y, input.isFingerDown,
                              input.isFingerDownThisFrame, input.isFingerUpThisFrame, input.mouseScreenPos,
                              step == 'U' ? Engine::Random::Value() : 0.0f});
    }

    ReplaySystem* replay_ = nullptr;
    std::vector<Sighting> sightings_;
};

const Engine::Vector2 Finger{100.0f, 700.0f};

TEST_F(ReplaySystemTest, APlayedBackRecordingShowsTheLevelWhatTheLiveRunShowedIt) {
    const Replay recording = Record({
        {0.02f, {}},
        {0.05f, [] { Engine::InputFeed::PointerDown(Finger); }},
        {0.01f,
         [] {
             Engine::InputFeed::PointerMove({150.0f, 650.0f});
         }},
        {0.03f, {}},
        {0.02f,
         [] {
             Engine::InputFeed::PointerUp({150.0f, 650.0f});
         }},
        {0.04f,
         [] {
             Engine::InputFeed::Tap({300.0f, 200.0f});
         }},
        {0.02f, {}},
    });
    // A copy, because StartLevel empties sightings_ before the playback fills it again.
    const std::vector<Sighting> live = sightings_;
    ASSERT_EQ(recording.frames.size(), 8U) << "the load frame and seven more";

    // Opened after the recording and before the next load, so it catches what is logged as one
    // level replaces the other.
    const Engine::LogCapture log;
    StartLevel([&recording] { return std::make_unique<ReplaySystem>(recording); }, true);
    // The first message belongs to the live level, which saves its recording as it is taken down;
    // the second comes from the new system with the same eight frames.
    EXPECT_THAT(log.Messages(Engine::LogLevel::Information),
                ElementsAre("Save Replay, frame count8", "Playing Replay, frame count8"));
    // The recording decides how many fixed steps a frame has, so the engine must not move the ball
    // on its own account as well.
    EXPECT_FALSE(Engine::Physics::autoSimulation());
    // Neither the engine's frame times nor live input reach the level now.
    HeadlessDriver(0.1f).RunFrames(7, [](int) { Engine::InputFeed::PointerDown({1.0f, 1.0f}); });

    // The first recorded frame is played during the load and the other seven by the driver, so the
    // two lists match in length too. The frame time of 0.1 and the pointer at (1, 1) occur nowhere
    // in the recording and would show up here.
    EXPECT_EQ(sightings_, live);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Warning), ElementsAre("Replay ends"));
}

TEST_F(ReplaySystemTest, RecordedFramesHoldTheirFixedStepsClockAndPointer) {
    const Replay recording =
        Record({{0.01f, {}}, {0.02f, [] { Engine::InputFeed::PointerDown(Finger); }}, {0.045f, {}}});
    ASSERT_EQ(recording.frames.size(), 4U);
    EXPECT_EQ(recording.randomSeed, ReplaySystem::TodaySeed());
    // With fixed steps of 0.02, the first 0.01 is too short for one. Another 0.02 makes 0.03,
    // which gives one step and leaves 0.01; adding 0.045 makes 0.055, which gives two and leaves
    // 0.015. The load frame takes no time and has no step.
    const int fixedSteps[] = {0, 0, 1, 2};
    const float frameTimes[] = {0.0f, 0.01f, 0.02f, 0.045f};
    for (std::size_t i = 0; i < recording.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recording.frames[i].nFixedUpdate, fixedSteps[i]);
        EXPECT_EQ(recording.frames[i].deltaTime, frameTimes[i]);
    }
    EXPECT_EQ(recording.frames[3].fixedDeltaTime, 0.02f);
    // The press is fed before the frame of 0.02, which has index 2 because the load frame is index
    // 0. One frame later the pointer is held and no longer new.
    EXPECT_TRUE(recording.frames[2].rawInput.isFingerDownThisFrame);
    EXPECT_TRUE(recording.frames[3].rawInput.isFingerDown);
    EXPECT_FALSE(recording.frames[3].rawInput.isFingerDownThisFrame);
}

TEST_F(ReplaySystemTest, PlaybackStopsAtTheEndOfTheRecording) {
    const Replay recording = Record({{0.02f, {}}});
    StartLevel([&recording] { return std::make_unique<ReplaySystem>(recording); }, true);
    // The load has played the first of the two frames, and this plays the second. Playback is over
    // as soon as the last frame is done, not when a further one is asked for.
    driver_.RunFrame();
    ASSERT_FALSE(replay_->isPlaying()) << "both frames played: the load frame, and the one after";
    sightings_.clear();
    // Opened after the end has been reported, so it would catch nothing but a repetition.
    const Engine::LogCapture log;
    driver_.RunFrames(3);
    EXPECT_TRUE(sightings_.empty()) << "the level stands still";
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty()) << "the end is told once";
    EXPECT_TRUE(Engine::Application::pauseRequested()) << "the end asks for a pause";
    // Stays off after the end; otherwise the ball would fall on while the systems stand still.
    EXPECT_FALSE(Engine::Physics::autoSimulation());
}

TEST_F(ReplaySystemTest, PlaybackWithoutARecordingRunsTheLevelLive) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ReplaySystem>()> make;
    };
    // Once the level froze: the controller gave its steps to a replay system that had nothing to play,
    // while physics went on.
    const Case cases[] = {
        {"none stored", [] { return std::make_unique<ReplaySystem>(false); }},
        {"an empty one", [] { return std::make_unique<ReplaySystem>(Replay{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks for playback although there is nothing to play, so the controller is given a replay
        // system that has already fallen back to recording.
        StartLevel(c.make, true);
        const float startHeight = Object("/Ball")->transform()->position().y;
        // Drops what was noted during the load, so that the three frames below are counted alone.
        sightings_.clear();
        driver_.RunFrames(3);
        // Three frames with two steps each. The fixed step comes first in a frame, as the next two
        // checks show.
        ASSERT_EQ(sightings_.size(), 6u) << "a fixed step and a frame step in each frame";
        EXPECT_EQ(sightings_[0].step, 'F');
        EXPECT_EQ(sightings_[1].step, 'U');
        EXPECT_LT(sightings_.back().ballHeight, startHeight) << "the ball falls as the systems watch";
        EXPECT_TRUE(replay_->record) << "it records the live run";
        EXPECT_EQ(replay_->replay.frames.size(), 4u) << "the load frame and three more";
        EXPECT_FALSE(Engine::Application::pauseRequested());
    }
}

TEST_F(ReplaySystemTest, AnEmptyRecordingCountsAsNone) {
    const Engine::LogCapture log;
    // Built outside a level: the constructor alone finds that there is nothing to play, logs the
    // error and switches to recording.
    const ReplaySystem loaded(false);
    const ReplaySystem given{Replay{}};
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre("There is no replay to be played", "There is no replay to be played"));
    EXPECT_TRUE(loaded.record);
    EXPECT_TRUE(given.record);
    EXPECT_FALSE(given.isPlaying());
    // Playback did not begin, so physics has to be left running by itself.
    EXPECT_TRUE(Engine::Physics::autoSimulation());
}

TEST_F(ReplaySystemTest, RecordingsOfOneDayShareTheirSeed) {
    // Fixed results for two neighbouring days, so that a change to the calculation shows up here.
    // A seed may be negative.
    EXPECT_EQ(ReplaySystem::SeedOfDay(2024, 1, 1), -1728004096);
    EXPECT_EQ(ReplaySystem::SeedOfDay(2024, 1, 2), -1016430592);
    EXPECT_EQ(ReplaySystem(true).replay.randomSeed, ReplaySystem(true).replay.randomSeed);
}

TEST_F(ReplaySystemTest, FileQueriesOrderFilesByLastWriteTime) {
    const ZeltoLib::Testing::TempDirectory directory;
    // An empty directory gives an empty result, which callers have to test before reading a name
    // from it.
    EXPECT_FALSE(ReplaySystem::GetNewestFile(directory.path()));
    EXPECT_FALSE(ReplaySystem::GetOldestFile(directory.path()));
    EXPECT_EQ(ReplaySystem::GetNumberOfFiles(directory.path()), 0);

    const auto now = std::filesystem::file_time_type::clock::now();
    const struct {
        const char* name;
        // The .meta file is the newest of the four, so it would win the query for the newest file
        // if it were not passed over.
        int hoursAgo;
    } files[] = {{"b.replay", 2}, {"a.replay", 1}, {"c.replay", 3}, {"a.replay.meta", 0}};
    for (const auto& file : files) {
        directory.Write(file.name, "x");
        // Set after the writing, which would otherwise leave the current time on the file. All
        // ages count from one reading of the clock, which keeps them whole hours apart.
        std::filesystem::last_write_time(directory.path() / file.name,
                                         now - std::chrono::hours(file.hoursAgo));
    }
    // Made last and so newer than the three recordings; a folder must neither be returned nor
    // counted.
    std::filesystem::create_directory(directory.path() / "folder");

    EXPECT_EQ(ReplaySystem::GetNewestFile(directory.path())->name, "a.replay");
    EXPECT_EQ(ReplaySystem::GetOldestFile(directory.path())->name, "c.replay");
    // Three of five entries: the .meta file and the folder are left out.
    EXPECT_EQ(ReplaySystem::GetNumberOfFiles(directory.path()), 3);
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
