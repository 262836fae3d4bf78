/*
 * Pins down what destruction does and when. Destroy queues a request that is carried out at the
 * end of a frame, after LateUpdate, while DestroyImmediate does the same work before it returns.
 * Death and release of memory are separate: a Ref to something destroyed tests false at once, but
 * a behaviour's memory stays until its last Ref lets go. The fixture supplies a root and a child,
 * each with a Recorder whose callbacks land in the shared list Calls().
 */
#include "engine/scene/destroy.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using Testing::Recorder;

// Keeps Refs to objects of its tree and to another behaviour, as game behaviours do.
class Linked final : public Behaviour {
  public:
    // Counts into the caller's variable through a reference, so that variable must outlive the
    // instance.
    explicit Linked(int& freed) : freed_(freed) {}
    ~Linked() override { ++freed_; }

    Ref<SceneObject> own;
    Ref<Transform> other;
    // Unlike the two Refs above, this one holds a share that keeps its target in memory, so two
    // behaviours pointing at each other would keep each other alive.
    Ref<Behaviour> peer;
    bool releasePeerOnDestroy = false;

  protected:
    void OnDestroy() override {
        if (releasePeerOnDestroy) {
            peer = nullptr;
        }
    }

  private:
    int& freed_;
};

class DestroyTest : public ::testing::Test {
  protected:
    DestroyTest() {
        root_ = SceneObject::Create("Root");
        rootRecorder_ = root_->AddBehaviour<Recorder>("root");
        child_ = SceneObject::Create("Child", root_->transform());
        childRecorder_ = child_->AddBehaviour<Recorder>("child");
        // One frame uses up the Start callbacks, and clearing the list drops them along with Awake
        // and OnEnable. Tests therefore begin with recorders that log just their update steps.
        RunFrame(0.0f);
        Calls().clear();
    }

    Ref<SceneObject> root_;
    Ref<Recorder> rootRecorder_;
    Ref<SceneObject> child_;
    Ref<Recorder> childRecorder_;
};

TEST_F(DestroyTest, ObjectStaysUsableUntilTheEndOfTheFrame) {
    rootRecorder_->hook = [this](std::string_view callback) {
        if (callback == "Update") {
            // Asked for in the middle of Update, yet the object, its behaviour and its child stay
            // reachable, and the child still gets its Update and LateUpdate in this frame.
            Destroy(root_);
            EXPECT_TRUE(root_);
            EXPECT_TRUE(root_->GetBehaviour<Recorder>() == rootRecorder_);
            EXPECT_EQ(root_->transform()->childCount(), 1);
        }
    };

    RunFrame(0.0f);

    // The whole tree gets OnDisable before any part of it gets OnDestroy, parents first in both
    // passes.
    EXPECT_THAT(Calls(),
                ElementsAre("root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                            "root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(root_);
    EXPECT_FALSE(child_);
    EXPECT_FALSE(rootRecorder_);
    EXPECT_FALSE(childRecorder_);
    EXPECT_FALSE(root_.Get()->transform());
    EXPECT_EQ(root_.Get()->name(), "Root");
    EXPECT_EQ(childRecorder_.Get()->label, "child");
    // Even a Ref that tests false can give a usable pointer through Get(). The child's transform
    // is still in memory here, but its link to the parent has ended.
    EXPECT_FALSE(child_.Get()->transform().Get()->parent());
}

TEST_F(DestroyTest, DestroyingTwiceIsHarmless) {
    Destroy(child_);
    Destroy(child_);
    RunFrame(0.0f);
    // The first two requests fall in one frame and this one comes after the object is gone;
    // together they may give only one OnDisable and one OnDestroy.
    Destroy(child_);
    RunFrame(0.0f);

    EXPECT_THAT(Calls(), ElementsAre("root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                                     "child.OnDisable", "child.OnDestroy", "root.Update", "root.LateUpdate"));
    EXPECT_TRUE(root_);
    EXPECT_EQ(root_->transform()->childCount(), 0);
}

TEST_F(DestroyTest, DestroyingImmediatelyRunsTheCallbacksAndEndsTheRefsBeforeItReturns) {
    const Ref<SceneObject> grandchild = SceneObject::Create("Grandchild", child_->transform());
    grandchild->AddBehaviour<Recorder>("grandchild");
    // Drops the Awake and OnEnable that the new grandchild has just logged. It has had no Start,
    // but being awake is enough to get OnDisable and OnDestroy.
    Calls().clear();

    DestroyImmediate(child_);
    EXPECT_THAT(Calls(), ElementsAre("child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                     "grandchild.OnDestroy"));
    EXPECT_FALSE(child_);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(root_->transform()->childCount(), 0);

    // A second call, and one for a missing object, do nothing; the frame goes on without them.
    DestroyImmediate(child_);
    DestroyImmediate(Ref<SceneObject>());
    RunFrame(0.0f);
    EXPECT_THAT(Calls(), ElementsAre("child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                     "grandchild.OnDestroy", "root.Update", "root.LateUpdate"));
}

TEST_F(DestroyTest, DestroyingABehaviourRemovesOnlyIt) {
    const Ref<Recorder> second = child_->AddBehaviour<Recorder>("second");
    RunFrame(0.0f);
    Calls().clear();

    Destroy(childRecorder_);
    RunFrame(0.0f);

    EXPECT_THAT(Calls(),
                ElementsAre("root.Update", "child.Update", "second.Update", "root.LateUpdate",
                            "child.LateUpdate", "second.LateUpdate", "child.OnDisable", "child.OnDestroy"));
    EXPECT_FALSE(childRecorder_);
    EXPECT_TRUE(child_);
    // The object now holds a single Recorder, so a lookup by type that could have met the
    // destroyed one must find the second.
    EXPECT_TRUE(child_->GetBehaviour<Recorder>() == second);
}

TEST_F(DestroyTest, DestructionsAskedForDuringThePassHappenInIt) {
    const Ref<SceneObject> other = SceneObject::Create("Other");
    other->AddBehaviour<Recorder>("other");
    const Ref<SceneObject> third = SceneObject::Create("Third");
    third->AddBehaviour<Recorder>("third");
    childRecorder_->hook = [&other](std::string_view callback) {
        if (callback == "OnDestroy") {
            // Asked for while the pass is already running. The pass must go on until no requests
            // are left: child brings down other, and other brings down third, all within one
            // RunFrame.
            Destroy(other);
        }
    };
    other->GetBehaviour<Recorder>()->hook = [&third](std::string_view callback) {
        if (callback == "OnDisable") {
            Destroy(third);
        }
    };
    Destroy(child_);
    RunFrame(0.0f);

    EXPECT_FALSE(child_);
    EXPECT_FALSE(other);
    EXPECT_FALSE(third);
    // Looks at the last six entries only, because the waking of the two new objects and the steps
    // of the frame come before them. A new request waits until the current object is finished, so
    // other gets its OnDestroy before third is disabled.
    EXPECT_THAT(std::vector<std::string>(Calls().end() - 6, Calls().end()),
                ElementsAre("child.OnDisable", "child.OnDestroy", "other.OnDisable", "other.OnDestroy",
                            "third.OnDisable", "third.OnDestroy"));
}

TEST_F(DestroyTest, DelayedDestructionCountsDownFromTheNextFrame) {
    struct Case {
        const char* name;
        float seconds;
        // The countdown skips the frame of the request. For 0.5 s, frame 2 leaves 0.25 and frame 3
        // leaves 0, so it ends in frame 3; for 0.6 s, frame 3 still leaves 0.1, so it takes frame
        // 4.
        int frameDestroyed;
    };
    // Asked for in the Update of frame 1; frames are 0.25 s long.
    const Case cases[] = {
        {"no delay", 0.0f, 1},
        {"two frames exactly", 0.5f, 3},
        {"a little more than two frames", 0.6f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<SceneObject> target = SceneObject::Create("Target");
        bool asked = false;
        rootRecorder_->hook = [&](std::string_view callback) {
            // Asks just once; otherwise every later Update would make a new request with the full
            // delay.
            if (callback == "Update" && !asked) {
                asked = true;
                Destroy(target, c.seconds);
            }
        };
        int frame = 0;
        // The limit ends the loop with a failed comparison, not a hang, if the target is never
        // destroyed.
        while (target && frame < 10) {
            RunFrame(0.25f);
            ++frame;
        }
        EXPECT_EQ(frame, c.frameDestroyed);
        // The lambda refers to locals of this iteration, while the recorder belongs to the fixture
        // and lives longer.
        rootRecorder_->hook = nullptr;
    }
}

TEST_F(DestroyTest, AnObjectThatNeverWokeGetsNoCallbacks) {
    const Ref<SceneObject> sleeping = SceneObject::Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddBehaviour<Recorder>("sleeping");
    Destroy(sleeping);
    RunFrame(0.0f);

    EXPECT_FALSE(sleeping);
    // Its behaviour never had Awake, so it gets no OnDisable or OnDestroy either, though the
    // object is destroyed as usual.
    EXPECT_THAT(Calls(), ElementsAre("root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"));
}

TEST_F(DestroyTest, ADestroyedTreeIsFreedDespiteTheRefsOfItsBehaviours) {
    struct Case {
        const char* name;
        bool peersBothWays;
    };
    // Refs to objects and transforms never hold a tree; a loop of behaviour Refs does, unless a
    // behaviour lets go in OnDestroy.
    const Case cases[] = {{"one way", false}, {"both ways, released in OnDestroy", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int freed = 0;
        {
            const Ref<SceneObject> top = SceneObject::Create("Top");
            const Ref<SceneObject> bottom = SceneObject::Create("Bottom", top->transform());
            const Ref<Linked> upper = top->AddBehaviour<Linked>(freed);
            const Ref<Linked> lower = bottom->AddBehaviour<Linked>(freed);
            upper->own = top;
            upper->other = bottom->transform();
            upper->peer = lower;
            lower->own = bottom;
            lower->other = top->transform();
            if (c.peersBothWays) {
                lower->peer = upper;
                // One side letting go is enough to open the loop; upper keeps its Ref to lower.
                lower->releasePeerOnDestroy = true;
            }
            Destroy(top);
            RunFrame(0.0f);
            EXPECT_FALSE(upper);
            // Both behaviours are dead, but the local Refs still hold their memory.
            EXPECT_EQ(freed, 0);
        }
        // At the end of the block the local lower goes first, but upper's peer still holds that
        // behaviour. When the local upper goes, it is freed and its peer releases the other, which
        // makes 2. With the loop still closed, neither would be freed.
        EXPECT_EQ(freed, 2);
    }
}

}  // namespace
}  // namespace Engine
