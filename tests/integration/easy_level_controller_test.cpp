/*
 * Checks how the level controller builds, steps, profiles and tears down the systems of a level.
 * Tests install static hooks on the test controller before the controller is created, because it
 * calls them while it sets itself up. Probe systems append their steps to a shared list, and the
 * order of that list is what most tests compare. Others read the captured error log, the keys of
 * the frame profile, or the clock values seen inside a step.
 */
#include "integration/easy_level_controller.h"

#include "ecs/world/dtime.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/core/log.h"
#include "engine/runtime/frame_profile.h"
#include "engine/runtime/frame_stage.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "integration/components/transform_comp.h"
#include "integration/system_steps.h"
#include "integration/systems/level_loading_system.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_system.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A shared record of a level.
struct LevelRecord {
    int value = 0;
};

/// Notes in its Awake which record the manager injected.
class RecordReader final : public Ecs::System {
  public:
    Ecs::Injected<LevelRecord> record{this};
    LevelRecord* seenInAwake = nullptr;
    // Has to be set before the system awakes, as Awake writes through it unchecked.
    std::vector<std::string>* calls = nullptr;

    void Awake() override {
        // Kept for later, so the test can tell whether the record was already there at this
        // moment.
        seenInAwake = record.Get();
        calls->push_back("Awake");
    }
};

/// Has a step of its own in the frame step only.
class UpdatingOnly final : public Ecs::System {
  public:
    // The empty body still counts: declaring the override is what gives the class a frame step to
    // be timed.
    void Update() override {}
};

/// Sets playback mode in its constructor, where it has no effect.
class StubbornController final : public TestLevelController {
  public:
    StubbornController() { record = false; }
};

class EasyLevelControllerTest : public IntegrationTest {
  protected:
    /// Registers a probe system that appends its steps to `calls`.
    ProbeSystem& AddProbe(TestLevelController& level) {
        // The manager takes ownership of the probe. The returned reference lets a test replace
        // single hooks afterwards.
        auto probe = std::make_unique<ProbeSystem>();
        probe->onStart = [this](ProbeSystem&) { calls_.push_back("Start"); };
        probe->onFixedUpdate = [this](ProbeSystem&) { calls_.push_back("FixedUpdate"); };
        probe->onUpdate = [this](ProbeSystem&) { calls_.push_back("Update"); };
        probe->onLateUpdate = [this](ProbeSystem&) { calls_.push_back("LateUpdate"); };
        probe->onDestroy = [this](ProbeSystem&) { calls_.push_back("OnDestroy"); };
        return level.systemManager().AddSystem(std::move(probe), 0);
    }

    /// Lives until the level is torn down after the test, as the probe's OnDestroy writes to it.
    std::vector<std::string> calls_;
};

TEST_F(EasyLevelControllerTest, SystemsSeeTheSharedRecordsInTheirAwake) {
    LevelRecord record;
    RecordReader* reader = nullptr;
    // Must be assigned before the scene loads, since loading creates the controller that calls it.
    TestLevelController::addSystems = [&](TestLevelController& level) {
        calls_.push_back("AddSystems");
        auto system = std::make_unique<RecordReader>();
        system->calls = &calls_;
        reader = &level.systemManager().AddSystem(std::move(system), 0);
    };
    TestLevelController::onInject = [&](TestLevelController& level) {
        calls_.push_back("OnInject");
        level.systemManager().Inject(record);
    };
    Load("scenes/empty_level");

    // Systems are added first, then records are injected, and only then does Awake run; injecting
    // any later would leave the record empty in Awake.
    EXPECT_THAT(calls_, ElementsAre("AddSystems", "OnInject", "Awake"));
    ASSERT_NE(reader, nullptr);
    // Addresses are compared, so the system must share this very record and not hold a copy.
    EXPECT_EQ(reader->seenInAwake, &record);
}

TEST_F(EasyLevelControllerTest, PlaybackAskedForInTheConstructorIsOverridden) {
    const Engine::Ref<StubbornController> level =
        Engine::SceneObject::Create("Level")->AddBehaviour<StubbornController>();
    EXPECT_TRUE(level->isRecording());
}

TEST_F(EasyLevelControllerTest, PlaybackWithoutAReplaySystemIsRefused) {
    // The refusal is an assertion, so the test is skipped in builds where such checks are compiled
    // out.
    ZELTO_SKIP_WITHOUT_CHECKS();
    // Tells the fixture that one logged callback error is intended here.
    expectedCallbackErrors_ = 1;
    TestLevelController::onInject = [](TestLevelController& level) { level.PlayBack(nullptr); };
    const Engine::LogCapture log;
    // The hook runs while the behaviour is being added, so this line alone triggers the error.
    static_cast<void>(Engine::SceneObject::Create("Level")->AddBehaviour<TestLevelController>());
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre(HasSubstr("playback mode needs a replay system")));
}

TEST_F(EasyLevelControllerTest, StartRunsOnceBeforeTheFirstUpdate) {
    TestLevelController::addSystems = [&](TestLevelController& level) { AddProbe(level); };
    Load("scenes/empty_level");
    driver_.RunFrames(2);
    // Loading already runs one frame, with Start and no fixed step; the two further frames add a
    // fixed step, an update and a late update each. That makes three updates for RunFrames(2).
    EXPECT_THAT(calls_, ElementsAre("Start", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate",
                                    "FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(EasyLevelControllerTest, ASystemThatThrowsIsLoggedWithItsStepAndTheOthersStillRun) {
    TestLevelController::addSystems = [&](TestLevelController& level) {
        auto throwing = std::make_unique<ProbeSystem>();
        throwing->onUpdate = [](ProbeSystem&) { throw std::runtime_error("no road"); };
        // Added ahead of the probe, so the probe's steps show that the exception did not cut the
        // pass short.
        level.systemManager().AddSystem(std::move(throwing), 0);
        AddProbe(level);
    };
    const Engine::LogCapture log;
    Load("scenes/empty_level");
    driver_.RunFrames(1);
    // One error for the frame run by the load and one for the frame after it.
    expectedCallbackErrors_ = 2;
    EXPECT_THAT(calls_, ElementsAre("Start", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"));
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre(HasSubstr("ProbeSystem.Update threw: no road"),
                            HasSubstr("ProbeSystem.Update threw: no road")));
}

TEST_F(EasyLevelControllerTest, TheProfileTimesTheStepsASystemsClassHasAndTheDelayedCallsOfAll) {
    // Ties profiling to this scope, so it stops however the test ends. Copying is ruled out
    // because a copy's destructor would stop it a second time.
    struct Profiling {
        Profiling() { Engine::FrameProfile::Start(); }
        ~Profiling() { Engine::FrameProfile::Stop(); }
        Profiling(const Profiling&) = delete;
        Profiling& operator=(const Profiling&) = delete;
    } profiling;
    TestLevelController::addSystems = [&](TestLevelController& level) {
        // Passing the steps along tells the controller which of them the class has, so the passes
        // it lacks get no profile entry.
        level.AddSystem(std::make_unique<UpdatingOnly>(), 0, SystemSteps::Of<UpdatingOnly>());
        // Added to the manager directly, its steps are not known: every pass times it.
        AddProbe(level);
    };
    Load("scenes/empty_level");
    driver_.RunFrames(2);

    const std::vector<std::string> keys = Engine::FrameProfile::Keys();
    // A system counts as timed in a stage when the profile holds the key built from that stage and
    // the system's name.
    const auto timed = [&keys](Engine::FrameStage stage, std::string_view system) {
        return std::find(keys.begin(), keys.end(), EasyLevelController::SystemProfileKey(stage, system)) !=
               keys.end();
    };
    EXPECT_TRUE(timed(Engine::FrameStage::Update, "UpdatingOnly"));
    EXPECT_FALSE(timed(Engine::FrameStage::FixedUpdate, "UpdatingOnly"));
    EXPECT_FALSE(timed(Engine::FrameStage::LateUpdate, "UpdatingOnly"));
    for (const Engine::FrameStage stage : EasyLevelController::SystemStages) {
        EXPECT_TRUE(timed(stage, "ProbeSystem")) << Engine::ToString(stage);
    }
    EXPECT_THAT(keys, ::testing::Contains(EasyLevelController::DelayedCallsProfileKey()));
}

/// A frame time and the fixed steps it holds from a fresh clock (0.02 s steps).
struct FrameCase {
    const char* name;
    float frameTime;
    int fixedSteps;
};

/// Names the case in test listings.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

// Inherits the probe and the shared list from the controller fixture and adds the frame case as
// its parameter.
class FrameScheduleTest : public EasyLevelControllerTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameScheduleTest, EachFixedStepRunsBeforeTheFrameStepWithTheClockWrittenFirst) {
    const FrameCase& c = GetParam();
    std::vector<float> fixedDeltaTimes;
    std::vector<float> deltaTimesInFixedSteps;
    // A value no frame time can have, so an update that did not run would show up.
    float deltaTimeInUpdate = -1.0f;
    TestLevelController::addSystems = [&](TestLevelController& level) {
        // Start, LateUpdate and OnDestroy keep the hooks from AddProbe; the two replaced below
        // note the clock as well as the call.
        ProbeSystem& probe = AddProbe(level);
        probe.onFixedUpdate = [&](ProbeSystem&) {
            calls_.push_back("FixedUpdate");
            fixedDeltaTimes.push_back(Ecs::DTime::fixedDeltaTime);
            deltaTimesInFixedSteps.push_back(Ecs::DTime::deltaTime);
        };
        probe.onUpdate = [&](ProbeSystem&) {
            calls_.push_back("Update");
            deltaTimeInUpdate = Ecs::DTime::deltaTime;
        };
    };
    Load("scenes/empty_level");
    // Drops the steps of the frame that the load ran, leaving those of the measured frame.
    calls_.clear();
    // Both values differ from every time used in the cases, so it shows who overwrites the clock
    // and when.
    Ecs::DTime::fixedDeltaTime = 0.5f;
    Ecs::DTime::deltaTime = 0.25f;

    // A new driver starts with a fresh clock, so no time left over from earlier frames can add a
    // fixed step.
    HeadlessDriver(c.frameTime).RunFrame();

    std::vector<std::string> expected(static_cast<std::size_t>(c.fixedSteps), "FixedUpdate");
    expected.emplace_back("Update");
    expected.emplace_back("LateUpdate");
    EXPECT_EQ(calls_, expected);
    // Each fixed step must already see 0.02 in place of the 0.5 planted above, so the clock is
    // written before the systems run.
    EXPECT_EQ(fixedDeltaTimes, std::vector<float>(static_cast<std::size_t>(c.fixedSteps), 0.02f));
    EXPECT_EQ(deltaTimesInFixedSteps, std::vector<float>(static_cast<std::size_t>(c.fixedSteps), 0.25f))
        << "the previous frame's time until the frame step";
    EXPECT_EQ(deltaTimeInUpdate, c.frameTime);
    // A frame without a fixed step leaves the planted 0.5 untouched, as the fixed time is written
    // by the fixed step alone.
    EXPECT_EQ(Ecs::DTime::fixedDeltaTime, c.fixedSteps == 0 ? 0.5f : 0.02f);
}

// 0.01 s is shorter than a step, 0.02 s holds exactly one, and 0.065 s holds three with 0.005 s to
// spare.
INSTANTIATE_TEST_SUITE_P(FixedSteps, FrameScheduleTest,
                         ::testing::Values(FrameCase{"None", 0.01f, 0}, FrameCase{"One", 0.02f, 1},
                                           FrameCase{"Three", 0.065f, 3}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EasyLevelControllerTest, DestroyingTheControllerTearsTheLevelDown) {
    TestLevelController::addSystems = [&](TestLevelController& level) {
        level.systemManager().AddSystem(std::make_unique<Systems::LevelLoadingSystem>(), 0);
        AddProbe(level);
    };
    Load("scenes/binding");
    const Ecs::Entity barrier = EntityOf("/Barrier");
    const Ecs::Entity bare = World().NewEntity();
    // The references are taken beforehand, because the objects may no longer be found by path
    // after the teardown.
    const Engine::Ref<Engine::SceneObject> barrierObject = Object("/Barrier");
    const Engine::Ref<Engine::SceneObject> sleeping = Object("/Sleeping");
    calls_.clear();

    Engine::Destroy(Object("/Level"));
    driver_.RunFrame();

    // Destruction waits for the end of the frame, so the systems run their steps once more before
    // OnDestroy.
    EXPECT_THAT(calls_, ElementsAre("FixedUpdate", "Update", "LateUpdate", "OnDestroy"));
    EXPECT_FALSE(barrier.IsAlive());
    EXPECT_TRUE(bare.IsAlive()) << "an entity without components is left";
    // A reference to a destroyed object tests as false.
    EXPECT_FALSE(barrierObject) << "bound objects go with their entities in the same frame";
    EXPECT_TRUE(sleeping) << "objects never bound stay";
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
