/*
 * Checks when coroutines started on a behaviour run, wait, stop and get freed. Runner supplies
 * small routines that write their steps to Calls(), the list that also receives its callbacks, so
 * one sequence shows both in order. RoutineTest creates the object and runner and numbers its
 * frames in that list. A routine runs up to its first wait inside StartRoutine, and the frame loop
 * resumes it between Update and LateUpdate.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using Testing::Recorder;

/// Writes "label.freed" when the coroutine holding it is freed.
class FreedMarker {
  public:
    explicit FreedMarker(std::string label) : label_(std::move(label)) {}
    // Copying is forbidden so that one coroutine can log only one freed line.
    FreedMarker(const FreedMarker&) = delete;
    FreedMarker& operator=(const FreedMarker&) = delete;
    ~FreedMarker() { Calls().push_back(label_ + ".freed"); }

  private:
    std::string label_;
};

void Note(const std::string& text) {
    Calls().push_back(text);
}

class Runner final : public Recorder {
  public:
    using Recorder::Recorder;

    // The name is taken by value, so it lives in the coroutine across waits. The marker is a local
    // and logs when the coroutine ends or is destroyed early. Two steps mean two waits: "a 1", "a
    // 2", then "a done" in the second frame. With no steps it finishes without waiting.
    Routine Steps(std::string name, int steps) {
        const FreedMarker marker(name);
        for (int i = 1; i <= steps; ++i) {
            Note(name + " " + std::to_string(i));
            co_await NextFrame();
        }
        Note(name + " done");
    }

    Routine Timed(float seconds) {
        Note("waiting");
        co_await WaitFor(seconds);
        Note("waited");
    }

    // The flag is held by reference, so the condition sees later changes, and the flag must
    // outlive the routine.
    Routine Until(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        Note("condition met");
    }

    Routine Outer(int innerSteps) {
        Note("outer starts");
        // The inner routine belongs to the same runner, and the outer one waits on the handle it
        // gets back.
        co_await StartRoutine(Steps("inner", innerSteps));
        Note("outer goes on");
    }

    // The token is copied into the coroutine, so its use count tells whether the coroutine is
    // still allocated.
    Routine Holding(std::shared_ptr<int> token) {
        co_await NextFrame();
        ++*token;
    }

    Routine UntilThrowing() {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("condition failed"); });
        Note("never");
    }

    Routine Throws() {
        // Waiting first makes the exception come out in the frame loop and not inside
        // StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() {
        object_ = SceneObject::Create("Object");
        runner_ = object_->AddBehaviour<Runner>("runner");
        // Drops the lines logged while the runner was added and woke.
        Calls().clear();
    }

    /// Runs a frame and notes its number, so the calls show which frame each step ran in.
    void Frame(float dt = 0.1f) {
        Note("frame " + std::to_string(++frames_));
        RunFrame(dt);
    }

    Ref<SceneObject> object_;
    Ref<Runner> runner_;
    // Only Frame() counts here. A direct RunFrame call leaves the number alone.
    int frames_ = 0;
    /// Read by a routine's condition.
    bool flag_ = false;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrameAfterUpdate) {
    runner_->StartRoutine(runner_->Steps("a", 2));
    Note("started");
    // Frames of zero length still resume it, because NextFrame waits for a frame and not for time
    // to pass.
    Frame(0.0f);
    Frame(0.0f);
    Frame(0.0f);

    EXPECT_THAT(Calls(),
                ElementsAre("a 1", "started",                                                        //
                            "frame 1", "runner.Start", "runner.Update", "a 2", "runner.LateUpdate",  //
                            "frame 2", "runner.Update", "a done", "a.freed", "runner.LateUpdate", "frame 3",
                            "runner.Update", "runner.LateUpdate"));
}

TEST_F(RoutineTest, ResumesInStartOrderAndNotInTheFrameItWaited) {
    runner_->hook = [this](std::string_view callback) {
        // Starts b in the middle of frame 1, before that frame resumes its routines. "b 1" is
        // written at once, but "b 2" must wait for frame 2, after a, which started earlier.
        if (callback == "Update" && frames_ == 1) {
            runner_->StartRoutine(runner_->Steps("b", 2));
        }
    };
    // Gets the runner's Start out of the way. The frame count stays 0, so the hook does nothing
    // yet.
    RunFrame(0.0f);
    Calls().clear();
    runner_->StartRoutine(runner_->Steps("a", 2));

    Frame(0.0f);
    Frame(0.0f);
    Frame(0.0f);

    EXPECT_THAT(Calls(),
                ElementsAre("a 1",                                                          //
                            "frame 1", "runner.Update", "b 1", "a 2", "runner.LateUpdate",  //
                            "frame 2", "runner.Update", "a done", "a.freed", "b 2", "runner.LateUpdate",
                            "frame 3", "runner.Update", "b done", "b.freed", "runner.LateUpdate"));
}

TEST_F(RoutineTest, WaitForCountsFrameTimeFromTheNextFrame) {
    // A wait of 0.6 s is still short after two frames (0.5 s) and ends in the third (0.75 s). A
    // wait of zero still costs one frame.
    struct Case {
        const char* name;
        float seconds;
        int framesWaited;
    };
    // Frames of 0.25 s; the wait starts before frame 1.
    const Case cases[] = {{"zero", 0.0f, 1},
                          {"one frame", 0.25f, 1},
                          {"two frames", 0.5f, 2},
                          {"just over two frames", 0.6f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoutineHandle handle = runner_->StartRoutine(runner_->Timed(c.seconds));
        int framesWaited = 0;
        // The limit turns a routine that never ends into a failed check instead of an endless
        // loop.
        while (!handle.isDone() && framesWaited < 10) {
            RunFrame(0.25f);
            ++framesWaited;
        }
        EXPECT_EQ(framesWaited, c.framesWaited);
    }
}

TEST_F(RoutineTest, WaitUntilTestsItsConditionOncePerFrame) {
    flag_ = true;
    runner_->StartRoutine(runner_->Until(flag_));
    Note("started");
    // The flag was true when the wait began and is false again before the first frame, so a
    // condition tested at the start would let the routine through too early.
    flag_ = false;
    Frame();
    Frame();
    flag_ = true;
    Note("flag set");
    Frame();

    // With "frame 1" directly after "started", nothing was written while the routine was being
    // started.
    EXPECT_THAT(std::vector<std::string>(Calls().begin(), Calls().begin() + 2),
                ElementsAre("started", "frame 1"));
    const auto met = std::find(Calls().begin(), Calls().end(), "condition met");
    ASSERT_NE(met, Calls().end());
    EXPECT_GT(met, std::find(Calls().begin(), Calls().end(), "frame 3"));
}

TEST_F(RoutineTest, AWaitForAnotherRoutineGoesOnRightAfterItsLastStep) {
    runner_->StartRoutine(runner_->Outer(2));
    Note("started");
    Frame(0.0f);
    Frame(0.0f);
    // A routine that ends at once is no wait at all.
    runner_->StartRoutine(runner_->Outer(0));

    // The outer routine resumes in the same frame in which the inner one ends, after the inner
    // coroutine has been freed. In the second run neither waits, so all four lines appear without
    // a frame.
    EXPECT_THAT(Calls(),
                ElementsAre("outer starts", "inner 1", "started",                                        //
                            "frame 1", "runner.Start", "runner.Update", "inner 2", "runner.LateUpdate",  //
                            "frame 2", "runner.Update", "inner done", "inner.freed", "outer goes on",
                            "runner.LateUpdate",  //
                            "outer starts", "inner done", "inner.freed", "outer goes on"));
}

TEST_F(RoutineTest, StopsWhenItsBehaviourIsDestroyedOrItsObjectDeactivated) {
    struct Case {
        const char* name;
        void (*stop)(const Ref<SceneObject>& object, const Ref<Runner>& runner);
    };
    const Case cases[] = {
        {"behaviour destroyed", [](const Ref<SceneObject>&, const Ref<Runner>& r) { Destroy(r); }},
        {"object destroyed", [](const Ref<SceneObject>& o, const Ref<Runner>&) { Destroy(o); }},
        {"object deactivated", [](const Ref<SceneObject>& o, const Ref<Runner>&) { o->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also clears away the fixture's object, so each case works on a target and owner of
        // its own.
        ResetForTests();
        const Ref<SceneObject> target = SceneObject::Create("Target");
        const Ref<Runner> owner = target->AddBehaviour<Runner>("owner");
        // A hundred steps cannot finish in the three frames run here, so the routine can only be
        // done because it was stopped.
        const RoutineHandle handle = owner->StartRoutine(owner->Steps("long", 100));
        RunFrame(0.0f);
        Calls().clear();

        c.stop(target, owner);
        RunFrame(0.0f);
        RunFrame(0.0f);

        EXPECT_TRUE(handle.isDone());
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "long.freed"), 1);
        // One more step is allowed, because a destroyed object may still take part in the frame
        // that removes it. The prefix ends in a space so that "long.freed" is not counted.
        EXPECT_LE(std::count_if(Calls().begin(), Calls().end(),
                                [](const std::string& call) { return call.rfind("long ", 0) == 0; }),
                  1);
    }
}

TEST_F(RoutineTest, KeepsRunningWhenOnlyTheBehaviourIsDisabled) {
    const RoutineHandle handle = runner_->StartRoutine(runner_->Steps("a", 2));
    // Disabled before its first frame, the runner gets neither Start nor Update, yet its routine
    // goes on stepping.
    runner_->SetEnabled(false);
    Frame();
    Frame();

    EXPECT_TRUE(handle.isDone());
    EXPECT_THAT(Calls(),
                ElementsAre("a 1", "runner.OnDisable", "frame 1", "a 2", "frame 2", "a done", "a.freed"));
}

TEST_F(RoutineTest, AWaiterOfAStoppedRoutineGoesOnInTheNextFrame) {
    // The inner routine runs on a different object, so destroying that object stops it and leaves
    // the waiter's runner alive.
    const Ref<Runner> other = SceneObject::Create("Other")->AddBehaviour<Runner>("other");
    RoutineHandle inner;
    // The lambda captures nothing because its closure is gone after this statement, while the
    // coroutine lives on. What it needs comes in as reference parameters, and both locals they
    // refer to last until the test ends.
    runner_->StartRoutine([](const Ref<Runner>& innerOwner, RoutineHandle& innerHandle) -> Routine {
        innerHandle = innerOwner->StartRoutine(innerOwner->Steps("inner", 100));
        co_await innerHandle;
        Note("waiter goes on");
    }(other, inner));
    Frame(0.0f);
    Destroy(other->sceneObject());
    Frame(0.0f);
    Note("after the stop");
    Frame(0.0f);

    const auto stop = std::find(Calls().begin(), Calls().end(), "after the stop");
    const auto goesOn = std::find(Calls().begin(), Calls().end(), "waiter goes on");
    ASSERT_NE(goesOn, Calls().end());
    // The waiter is not resumed in the frame that stops the inner routine, but in the one after
    // it.
    EXPECT_GT(goesOn, stop);
    EXPECT_TRUE(inner.isDone());
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    const LogCapture log;
    const RoutineHandle handle = runner_->StartRoutine(runner_->Throws());
    Frame();

    EXPECT_TRUE(handle.isDone());
    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("routine of Engine::(anonymous namespace)::Runner on /Object threw: routine failed"));
    // The exception does not leave RunFrame. It becomes one log line, naming the behaviour's type
    // and the object's path, and one counted error.
    EXPECT_EQ(CallbackErrorCount(), 1);
}

TEST_F(RoutineTest, AnExceptionFromAWaitUntilConditionEndsTheRoutineAndIsLoggedAndCounted) {
    const LogCapture log;
    const RoutineHandle handle = runner_->StartRoutine(runner_->UntilThrowing());
    Frame();
    // A second frame shows that the failed condition is not tested again, since the log and the
    // count stay at one.
    Frame();

    EXPECT_TRUE(handle.isDone());
    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("routine of Engine::(anonymous namespace)::Runner on /Object threw: condition failed"));
    EXPECT_EQ(CallbackErrorCount(), 1);
    EXPECT_THAT(Calls(), ::testing::Not(::testing::Contains("never")));
}

TEST_F(RoutineTest, ARoutineNeverStartedIsFreed) {
    const auto token = std::make_shared<int>(0);
    {
        const Routine unused = runner_->Holding(token);
        // One reference is held here and one by the coroutine that was created but not started.
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    // The body never got past its wait, so freeing it did not run the remaining step.
    EXPECT_EQ(*token, 0);
}

}  // namespace
}  // namespace Engine
