/*
 * Checks the frame loop and its reset: the order of callbacks within a frame, how many fixed steps
 * a frame runs, what the clock shows meanwhile, and how bad frame times and throwing callbacks are
 * dealt with. Recorder behaviours append to Calls() and can run a hook inside a callback, which is
 * how the tests look at the clock or change the engine in the middle of a frame. Time left over
 * from one frame's fixed steps carries into the next, so many expectations depend on the frames
 * run before. ResetForTests clears objects and clock, and table tests call it where their cases
 * must not affect each other.
 */
#include "engine/runtime/frame_loop.h"

#include "engine/assets/scene_manager.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/recorder.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::Recorder;

class RoutineRecorder final : public Recorder {
  public:
    using Recorder::Recorder;
    // Waits before it records, so starting it adds no entry and a frame adds one when it resumes
    // the routine. The loop has no end of its own.
    Routine EveryFrame() {
        while (true) {
            co_await NextFrame();
            Calls().push_back(label + ".routine");
        }
    }
};

TEST(RunFrame, RunsTheStagesInOrderForEachFixedStepCount) {
    struct Case {
        const char* name;
        float dt;
        int fixedSteps;
    };
    // At the default 0.02 s step and 1/3 s longest frame; 16 steps fit in the cut frame.
    const Case cases[] = {
        {"no fixed step", 0.01f, 0},
        {"one fixed step", 0.02f, 1},
        {"three fixed steps", 0.06f, 3},
        {"a long frame is cut to the bound", 10.0f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty accumulator; otherwise the time left by the previous case
        // could add a step.
        ResetForTests();
        const Ref<SceneObject> root = SceneObject::Create("Root");
        const Ref<RoutineRecorder> a = root->AddBehaviour<RoutineRecorder>("a");
        const Ref<SceneObject> child = SceneObject::Create("Child", root->transform());
        child->AddBehaviour<Recorder>("b");
        const Ref<Recorder> doomed = SceneObject::Create("Doomed")->AddBehaviour<Recorder>("c");
        a->StartRoutine(a->EveryFrame());
        // Destroys another object in the middle of the Updates. That object still gets its Update
        // and LateUpdate in this frame, and its OnDisable and OnDestroy come last.
        a->hook = [&doomed](std::string_view callback) {
            if (callback == "Update") {
                Destroy(doomed->sceneObject());
            }
        };
        // Removes the entries from building the scene, so only the frame is compared.
        Calls().clear();

        RunFrame(c.dt);

        std::vector<std::string> expected = {"a.Start", "b.Start", "c.Start"};
        for (int i = 0; i < c.fixedSteps; ++i) {
            expected.insert(expected.end(), {"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate"});
        }
        expected.insert(expected.end(), {"a.Update", "b.Update", "c.Update", "a.routine", "a.LateUpdate",
                                         "b.LateUpdate", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"});
        EXPECT_THAT(Calls(), ElementsAreArray(expected));
        // The hook holds a reference to a local of this pass, and the reset of the next pass still
        // calls back into this recorder.
        a->hook = nullptr;
    }
}

TEST(RunFrame, WritesTheClockForFixedStepsAndFrames) {
    const Ref<Recorder> recorder = SceneObject::Create("Clock")->AddBehaviour<Recorder>("r");
    std::vector<std::string> seen;
    // Notes the clock as a callback sees it. During a fixed step deltaTime() and time() give the
    // step's values, and during Update the frame's. std::to_string prints six decimals, which
    // hides float rounding.
    recorder->hook = [&seen](std::string_view callback) {
        if (callback == "FixedUpdate" || callback == "Update") {
            seen.push_back(
                std::string(callback) + " dt=" + std::to_string(Time::deltaTime()) +
                " t=" + std::to_string(Time::time()) + " fixed=" + std::to_string(Time::fixedTime()) +
                " frame=" + std::to_string(Time::frameCount()) + (Time::inFixedTimeStep() ? " in-step" : ""));
        }
    };
    // No frame has run yet; the first one counts as frame 1.
    EXPECT_EQ(Time::frameCount(), 0);

    RunFrame(0.05f);  // two steps, 0.01 s carried over
    // 0.01 s carried plus 0.01 s makes one full step of 0.02 s, so the fixed time catches up with
    // the frame time at 0.06.
    RunFrame(0.01f);  // the carried time completes a third step

    EXPECT_THAT(seen, ElementsAre("FixedUpdate dt=0.020000 t=0.020000 fixed=0.020000 frame=1 in-step",
                                  "FixedUpdate dt=0.020000 t=0.040000 fixed=0.040000 frame=1 in-step",
                                  "Update dt=0.050000 t=0.050000 fixed=0.040000 frame=1",
                                  "FixedUpdate dt=0.020000 t=0.060000 fixed=0.060000 frame=2 in-step",
                                  "Update dt=0.010000 t=0.060000 fixed=0.060000 frame=2"));
}

TEST(RunFrame, ASceneLoadStartsTheFixedStepsAfreshAndAFailedOneKeepsTheirPhase) {
    struct Case {
        const char* name;
        /// The frame before the load is requested, and what it leaves in the accumulator.
        float before;
        const char* scene;
        /// Fixed steps in each frame of 1/60 s from the one the load completes in.
        std::vector<int> steps;
    };
    // 1/60 s frames and 0.02 s steps: from an empty accumulator the first frame runs no step.
    const std::vector<int> afresh = {0, 1, 1, 1, 1, 1};
    // Each frame adds about 0.0167 s. From empty, the second frame reaches 0.0333 and runs a step,
    // and the remainder then shrinks until the sixth frame has just 0.02. With 0.019 kept, the
    // first frame already reaches 0.0357 and runs a step, and the sixth reaches only 0.019 and
    // runs none. The two rows therefore tell a cleared accumulator from a kept one.
    const Case cases[] = {
        {"nothing carried", 0.0f, "scenes/next", afresh},
        {"most of a step carried", 0.019f, "scenes/next", afresh},
        {"a step run and part of one carried", 0.035f, "scenes/next", afresh},
        {"a failed load keeps what was carried", 0.019f, "scenes/missing", {1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetForTests();
        const Testing::TempAssets assets;
        assets.Write("scenes/next", R"({"objects": [{"name": "A"}]})");
        const Ref<SceneObject> counter = SceneObject::Create("Counter");
        // The counter has to survive the load, or nothing would count the steps of the frames
        // after it.
        DontDestroyOnLoad(counter);
        int fixedSteps = 0;
        const Ref<Recorder> recorder = counter->AddBehaviour<Recorder>("counter");
        recorder->hook = [&fixedSteps](std::string_view callback) {
            // Adds 1 for a FixedUpdate and 0 for any other callback.
            fixedSteps += callback == "FixedUpdate";
        };
        RunFrame(c.before);
        (void)SceneManager::LoadSceneAsync(c.scene);
        const LogCapture log;

        std::vector<int> steps;
        // The load completes in the first of these frames, so that frame shows whether the carried
        // time was dropped.
        for (std::size_t frame = 0; frame < c.steps.size(); ++frame) {
            fixedSteps = 0;
            RunFrame(1.0f / 60.0f);
            steps.push_back(fixedSteps);
        }

        EXPECT_EQ(steps, c.steps);
        // Only the failing load logs an error. The string_view makes this a comparison of text and
        // not of pointers.
        EXPECT_EQ(log.Messages(LogLevel::Error).empty(), c.scene == std::string_view("scenes/next"));
        // Holds after a load too: dropping the carried time must not let the fixed clock run ahead
        // of the frame clock.
        EXPECT_LE(Time::fixedTime(), Time::time());
        recorder->hook = nullptr;
    }
}

TEST(RunFrame, FollowsTheConfiguredStepLengths) {
    Time::SetFixedDeltaTime(0.05f);
    Time::SetMaximumDeltaTime(0.1f);
    const Ref<Recorder> recorder = SceneObject::Create("Clock")->AddBehaviour<Recorder>("r");
    int fixedSteps = 0;
    recorder->hook = [&fixedSteps](std::string_view callback) { fixedSteps += callback == "FixedUpdate"; };

    // The frame of 1 s is cut to 0.1 s, which holds two steps of 0.05 s, and the clock advances by
    // the cut time.
    RunFrame(1.0f);

    EXPECT_EQ(fixedSteps, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
}

TEST(RunFrame, OneFrameRunsAtMostTheBoundOfFixedStepsAndWarnsOncePerRunOfCutFrames) {
    ResetForTests();
    const Ref<Recorder> recorder = SceneObject::Create("Clock")->AddBehaviour<Recorder>("r");
    int fixedSteps = 0;
    recorder->hook = [&fixedSteps](std::string_view callback) { fixedSteps += callback == "FixedUpdate"; };
    struct Case {
        const char* name;
        float fixedStep;
        float dt;
        int steps;
        bool warned;
    };
    // Steps of 1/1024 s add up exactly. The tiny step once kept the first frame from ever returning.
    constexpr float Step = 1.0f / 1024.0f;
    constexpr int Max = Time::MaxFixedStepsPerFrame;
    // The rows are one sequence, not separate cases: nothing is reset between them, so the third
    // shows that the second left nothing behind. The first two frames must fit into the default
    // longest frame of 1/3 s, which holds as long as the bound is 340 steps or fewer. The frame
    // without a cut ends the run of cut frames, so the last row warns again.
    const Case cases[] = {
        {"as many steps as the bound", Step, Max * Step, Max, false},
        {"one step more is cut", Step, (Max + 1) * Step, Max, true},
        {"the dropped step is not carried", Step, 0.0f, 0, false},
        {"a tiny step", 1e-20f, 1.0f / 60.0f, Max, true},
        {"cut again: said once", 1e-20f, 1.0f / 60.0f, Max, false},
        {"a frame without a cut", 0.02f, 0.01f, 0, false},
        {"cut after that: said again", 1e-6f, 1.0f / 60.0f, Max, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetFixedDeltaTime(c.fixedStep);
        fixedSteps = 0;
        // A new capture for each frame, so the warnings counted below belong to this row only.
        const LogCapture log;

        RunFrame(c.dt);

        EXPECT_EQ(fixedSteps, c.steps);
        EXPECT_LE(Time::fixedTime(), Time::time());
        const std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        if (c.warned) {
            // Asserted because the next line reads the first warning.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("it runs " + std::to_string(Max) + " and drops the rest"),
                      std::string::npos)
                << warnings[0];
        } else {
            EXPECT_THAT(warnings, ElementsAre());
        }
    }
}

TEST(RunFrame, AFrameTimeThatIsNotAFiniteNumberOfZeroOrMoreCountsAsZeroWithAWarning) {
    struct Case {
        float dt;
        const char* shown;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-0.5f, "-0.500000"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    const Ref<Recorder> recorder = SceneObject::Create("Clock")->AddBehaviour<Recorder>("r");
    // Two steps run and 0.01 s stays in the accumulator. The bad frames must neither use it up nor
    // spoil it, which the last frame of the test checks.
    RunFrame(0.05f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const float before = Time::time();
        Calls().clear();
        const LogCapture log;

        RunFrame(c.dt);

        EXPECT_EQ(Time::deltaTime(), 0.0f);
        EXPECT_EQ(Time::time(), before);
        // A frame time of zero still makes a whole frame with Update and LateUpdate; the carried
        // 0.01 s is too short for a step.
        EXPECT_THAT(Calls(), ElementsAre("r.Update", "r.LateUpdate")) << "no fixed step";
        EXPECT_THAT(log.Messages(LogLevel::Warning),
                    ElementsAre(std::string("RunFrame: the frame time ") + c.shown +
                                " is not a finite number of 0 or more; it counts as 0"));
    }
    // The accumulator kept its 0.01 s: the next good frame completes a step with it.
    Calls().clear();
    // The carried 0.01 s and this 0.01 s make exactly one step. A NaN or a negative time that got
    // into the accumulator would show here.
    RunFrame(0.01f);
    EXPECT_THAT(Calls(), ElementsAre("r.FixedUpdate", "r.Update", "r.LateUpdate"));
}

TEST(RunFrame, ANewFixedStepLengthTakesEffectFromTheNextFixedStep) {
    const Ref<Recorder> recorder = SceneObject::Create("Clock")->AddBehaviour<Recorder>("r");
    std::vector<std::string> seen;
    recorder->hook = [&seen](std::string_view callback) {
        if (callback == "FixedUpdate") {
            const auto step = [] {
                return "dt=" + std::to_string(Time::deltaTime()) +
                       " fixed=" + std::to_string(Time::fixedTime());
            };
            seen.push_back(step());
            // Changes the length once, inside the first step, and reads the clock again at once:
            // for the rest of this step it must still show 0.02.
            if (seen.size() == 1) {
                Time::SetFixedDeltaTime(0.04f);
                seen.push_back("after the change: " + step() +
                               " step=" + std::to_string(Time::fixedDeltaTime()));
            }
        }
    };

    // The first step takes 0.02 s and leaves 0.04 s, just enough for one step of the new length.
    // With the old length there would have been three steps.
    RunFrame(0.06f);

    EXPECT_THAT(seen, ElementsAre("dt=0.020000 fixed=0.020000",
                                  "after the change: dt=0.020000 fixed=0.020000 step=0.020000",
                                  "dt=0.040000 fixed=0.060000"));
    // Outside a step the new length is what the clock reports.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.04f);
    recorder->hook = nullptr;
}

class Thrower final : public Behaviour {
  public:
    bool throwStandard = true;

  protected:
    // Throws as soon as the behaviour is added, yet the behaviour goes on running: its Update is
    // called in the frames after.
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override {
        if (throwStandard) {
            throw std::runtime_error("boom");
        }
        // Not derived from std::exception, so there is no text to log and the message has to say
        // that the type is unknown.
        throw 42;
    }
};

TEST(RunFrame, LogsAnExceptionFromACallbackAndGoesOn) {
    // Set up before the behaviours are added, so the message from Awake is captured as well.
    const LogCapture log;
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> child = SceneObject::Create("Child", root->transform());
    const Ref<Thrower> thrower = child->AddBehaviour<Thrower>();
    const Ref<Recorder> after = child->AddBehaviour<Recorder>("after");
    // AddBehaviour hands back a live behaviour even though its Awake threw.
    ASSERT_TRUE(thrower);
    Calls().clear();

    RunFrame(0.02f);
    thrower->throwStandard = false;
    RunFrame(0.02f);

    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("Awake of Engine::(anonymous namespace)::Thrower on /Root/Child threw: awake failed",
                    "Update of Engine::(anonymous namespace)::Thrower on /Root/Child threw: boom",
                    "Update of Engine::(anonymous namespace)::Thrower on /Root/Child threw: an exception "
                    "of unknown type"));
    // One error from Awake and one from each of the two Updates.
    EXPECT_EQ(CallbackErrorCount(), 3);
    // The behaviour after the thrower, and the rest of each frame, still ran.
    EXPECT_THAT(Calls(), ElementsAre("after.Start", "after.FixedUpdate", "after.Update", "after.LateUpdate",
                                     "after.FixedUpdate", "after.Update", "after.LateUpdate"));
}

/// In its OnDestroy, makes another of itself beside a Linker that holds itself (a loop its own
/// OnDestroy breaks): a teardown that only ran callbacks would never end, one that only dropped the
/// objects would leak the loops.
class Respawner final : public Behaviour {
  public:
    // Constructor and destructor keep count of the instances in memory, so a test can tell freed
    // ones from those merely destroyed.
    Respawner() { ++live; }
    ~Respawner() override { --live; }
    static inline int live = 0;

  protected:
    void OnDestroy() override {
        const Ref<SceneObject> next = SceneObject::Create("Respawned");
        next->AddBehaviour<Respawner>();
        const Ref<Testing::Linker> loop = next->AddBehaviour<Testing::Linker>();
        loop->peer = loop;
    }
};

TEST(ResetForTests, WhatTeardownCallbacksMakeAndWakeIsFinalisedAndFreed) {
    TypeRegistry::Install(&Testing::RegisterProbeTypes);
    // Taken first, so that the test compares with what was there and does not depend on a count of
    // zero.
    const int probes = Testing::Probe::Live();
    const Ref<Recorder> maker = SceneObject::Create("Maker")->AddBehaviour<Recorder>("maker");
    // Builds a new object in the middle of the teardown, with a Linker that refers to itself and
    // wakes before the hook returns. The reset has to finalise this one too.
    maker->hook = [](std::string_view callback) {
        if (callback == "OnDestroy") {
            const Ref<SceneObject> object = SceneObject::Create("Made");
            // Inactive until named, so that its Awake is recorded under the name.
            object->SetActive(false);
            const Ref<Testing::Linker> made = object->AddBehaviour<Testing::Linker>();
            made->label = "made";
            made->peer = made;
            object->SetActive(true);
        }
    };
    SceneObject::Create("Respawner")->AddBehaviour<Respawner>();
    Calls().clear();

    ResetForTests();

    // What the first round of OnDestroys made woke, so it went with its callbacks as well.
    EXPECT_THAT(Calls(), ::testing::IsSupersetOf({"maker.OnDestroy", "made.Awake", "made.OnDestroy"}));
    // Back to the starting count: the Linkers made during teardown broke their loops in OnDestroy
    // and were freed.
    EXPECT_EQ(Testing::Probe::Live(), probes);
    // Each Respawner makes another when it is destroyed, so reaching zero shows that the reset
    // puts an end to the chain.
    EXPECT_EQ(Respawner::live, 0);
    EXPECT_EQ(SceneGraph::ActiveScene()->rootCount(), 0);
}

TEST(ResetForTests, DestroysEverythingWithCallbacksAndStartsEmpty) {
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->AddBehaviour<Recorder>("kept");
    DontDestroyOnLoad(kept);
    const Ref<SceneObject> inScene = SceneObject::Create("InScene");
    inScene->AddBehaviour<Recorder>("scene");
    const Ref<Scene> oldScene = SceneGraph::ActiveScene();
    // Moves the frame count off zero, so the expectation of zero after the reset means something.
    RunFrame(0.1f);
    Calls().clear();

    ResetForTests();

    // The scene's objects end before those kept across loads, although the kept one was created
    // first.
    EXPECT_THAT(Calls(),
                ElementsAre("scene.OnDisable", "scene.OnDestroy", "kept.OnDisable", "kept.OnDestroy"));
    // The references are still held here, but they test false once what they refer to has been
    // destroyed.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(inScene);
    EXPECT_FALSE(oldScene);
    EXPECT_FALSE(FindFirstActive<Recorder>());
    // A reset leaves a new, loaded and empty scene in place, so the next test can create objects
    // at once.
    const Ref<Scene> fresh = SceneGraph::ActiveScene();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isLoaded());
    EXPECT_EQ(fresh->rootCount(), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(CallbackErrorCount(), 0);
}

}  // namespace
}  // namespace Engine
