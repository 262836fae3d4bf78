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
    explicit Linked(int& freed) : freed_(freed) {}
    ~Linked() override { ++freed_; }

    Ref<SceneObject> own;
    Ref<Transform> other;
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
        root = SceneObject::Create("Root");
        rootRecorder = root->AddBehaviour<Recorder>("root");
        child = SceneObject::Create("Child", root->transform());
        childRecorder = child->AddBehaviour<Recorder>("child");
        RunFrame(0.0f);
        Calls().clear();
    }

    Ref<SceneObject> root;
    Ref<Recorder> rootRecorder;
    Ref<SceneObject> child;
    Ref<Recorder> childRecorder;
};

TEST_F(DestroyTest, ObjectStaysUsableUntilTheEndOfTheFrame) {
    rootRecorder->hook = [this](std::string_view callback) {
        if (callback == "Update") {
            Destroy(root);
            EXPECT_TRUE(root);
            EXPECT_TRUE(root->GetBehaviour<Recorder>() == rootRecorder);
            EXPECT_EQ(root->transform()->childCount(), 1);
        }
    };

    RunFrame(0.0f);

    EXPECT_THAT(Calls(),
                ElementsAre("root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                            "root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(rootRecorder);
    EXPECT_FALSE(childRecorder);
    EXPECT_FALSE(root.Get()->transform());
    EXPECT_EQ(root.Get()->name(), "Root");
    EXPECT_EQ(childRecorder.Get()->label, "child");
    EXPECT_FALSE(child.Get()->transform().Get()->parent());
}

TEST_F(DestroyTest, DestroyingTwiceIsHarmless) {
    Destroy(child);
    Destroy(child);
    RunFrame(0.0f);
    Destroy(child);
    RunFrame(0.0f);

    EXPECT_THAT(Calls(), ElementsAre("root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                                     "child.OnDisable", "child.OnDestroy", "root.Update", "root.LateUpdate"));
    EXPECT_TRUE(root);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(DestroyTest, DestroyingImmediatelyRunsTheCallbacksAndEndsTheRefsBeforeItReturns) {
    const Ref<SceneObject> grandchild = SceneObject::Create("Grandchild", child->transform());
    grandchild->AddBehaviour<Recorder>("grandchild");
    Calls().clear();

    DestroyImmediate(child);
    EXPECT_THAT(Calls(), ElementsAre("child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                     "grandchild.OnDestroy"));
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(root->transform()->childCount(), 0);

    // A second call, and one for a missing object, do nothing; the frame goes on without them.
    DestroyImmediate(child);
    DestroyImmediate(Ref<SceneObject>());
    RunFrame(0.0f);
    EXPECT_THAT(Calls(), ElementsAre("child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                     "grandchild.OnDestroy", "root.Update", "root.LateUpdate"));
}

TEST_F(DestroyTest, DestroyingABehaviourRemovesOnlyIt) {
    const Ref<Recorder> second = child->AddBehaviour<Recorder>("second");
    RunFrame(0.0f);
    Calls().clear();

    Destroy(childRecorder);
    RunFrame(0.0f);

    EXPECT_THAT(Calls(),
                ElementsAre("root.Update", "child.Update", "second.Update", "root.LateUpdate",
                            "child.LateUpdate", "second.LateUpdate", "child.OnDisable", "child.OnDestroy"));
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(child);
    EXPECT_TRUE(child->GetBehaviour<Recorder>() == second);
}

TEST_F(DestroyTest, DestructionsAskedForDuringThePassHappenInIt) {
    const Ref<SceneObject> other = SceneObject::Create("Other");
    other->AddBehaviour<Recorder>("other");
    const Ref<SceneObject> third = SceneObject::Create("Third");
    third->AddBehaviour<Recorder>("third");
    childRecorder->hook = [&other](std::string_view callback) {
        if (callback == "OnDestroy") {
            Destroy(other);
        }
    };
    other->GetBehaviour<Recorder>()->hook = [&third](std::string_view callback) {
        if (callback == "OnDisable") {
            Destroy(third);
        }
    };
    Destroy(child);
    RunFrame(0.0f);

    EXPECT_FALSE(child);
    EXPECT_FALSE(other);
    EXPECT_FALSE(third);
    EXPECT_THAT(std::vector<std::string>(Calls().end() - 6, Calls().end()),
                ElementsAre("child.OnDisable", "child.OnDestroy", "other.OnDisable", "other.OnDestroy",
                            "third.OnDisable", "third.OnDestroy"));
}

TEST_F(DestroyTest, DelayedDestructionCountsDownFromTheNextFrame) {
    struct Case {
        const char* name;
        float seconds;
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
        rootRecorder->hook = [&](std::string_view callback) {
            if (callback == "Update" && !asked) {
                asked = true;
                Destroy(target, c.seconds);
            }
        };
        int frame = 0;
        while (target && frame < 10) {
            RunFrame(0.25f);
            ++frame;
        }
        EXPECT_EQ(frame, c.frameDestroyed);
        rootRecorder->hook = nullptr;
    }
}

TEST_F(DestroyTest, AnObjectThatNeverWokeGetsNoCallbacks) {
    const Ref<SceneObject> sleeping = SceneObject::Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddBehaviour<Recorder>("sleeping");
    Destroy(sleeping);
    RunFrame(0.0f);

    EXPECT_FALSE(sleeping);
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
                lower->releasePeerOnDestroy = true;
            }
            Destroy(top);
            RunFrame(0.0f);
            EXPECT_FALSE(upper);
            EXPECT_EQ(freed, 0);
        }
        EXPECT_EQ(freed, 2);
    }
}

}  // namespace
}  // namespace Engine
