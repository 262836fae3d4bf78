/*
 * Pins down when a behaviour's callbacks run and in what order, and how long its memory lives. A
 * Recorder appends "label.Callback" to the list Calls(), then runs its hook, through which a test
 * changes the scene from inside a callback. Adding, enabling and activating run Awake, OnEnable
 * and OnDisable on the spot, while Start and the update steps wait for RunFrame. A zero-length
 * frame takes no fixed step, which keeps FixedUpdate out of the expected lists.
 */
#include "engine/scene/behaviour.h"

#include "engine/assets/type_registry.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Recorder;

/// Takes and drops a Ref to itself while it is being built, and counts the live ones.
class SelfReferring final : public Behaviour {
  public:
    SelfReferring() {
        // This Ref ends with the constructor, before any outside Ref exists. The share the object
        // is born with keeps that from being the last release, which would delete the object half
        // built.
        const Ref<Behaviour> self(this);
        seenAlive = self.isAlive();
        ++live;
    }
    ~SelfReferring() override { --live; }
    bool seenAlive = false;
    // Shared by all tests in the process, so a test that wants a difference must read it first.
    static inline int live = 0;
};

TEST(Behaviour, ARefToItselfInItsConstructorIsSafe) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<SelfReferring> added = object->AddBehaviour<SelfReferring>();
    TypeRegistry::Register<SelfReferring>("SelfReferring");
    const Ref<SceneObject> copy = Instantiate(object);

    ASSERT_TRUE(added);
    EXPECT_TRUE(added->seenAlive);
    EXPECT_TRUE(copy->GetBehaviour<SelfReferring>());
    // One instance from AddBehaviour and one from the copy, each built through the constructor
    // above. The absolute number holds only if no instance was alive when the test began.
    EXPECT_EQ(SelfReferring::live, 2);
    Destroy(object);
    Destroy(copy);
    // Destroy only asks; the end of this frame carries it out. The Ref still held then turns
    // false.
    RunFrame(0.0f);
    EXPECT_FALSE(added);
}

TEST(Behaviour, TheEngineKeepsNoShareOfWhatItMade) {
    int live = SelfReferring::live;
    {
        const Ref<SceneObject> object = SceneObject::Create("Object");
        object->AddBehaviour<SelfReferring>();
        Destroy(object);
        RunFrame(0.0f);
    }
    // Freed with the last Ref: the share each new object is born with went to its first Ref.
    EXPECT_EQ(SelfReferring::live, live);
    live = SelfReferring::live;
    {
        // A detached root takes another way out: Discard ends it without a frame being run.
        const Ref<SceneObject> detached = SceneGraph::CreateDetachedRoot("Detached");
        detached->AddBehaviour<SelfReferring>();
        SceneGraph::Discard(detached);
    }
    EXPECT_EQ(SelfReferring::live, live);
}

TEST(BehaviourLifecycle, AwakeAndOnEnableRunWhenAddedToAnActiveObject) {
    const Ref<SceneObject> object = SceneObject::Create("Object");

    const Ref<Recorder> recorder = object->AddBehaviour<Recorder>("r");

    EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
    EXPECT_TRUE(recorder->isActiveAndEnabled());
}

TEST(BehaviourLifecycle, AwakeWaitsForTheFirstActivation) {
    struct Case {
        const char* name;
        bool deactivateObject;
        bool deactivateParent;
    };
    const Case cases[] = {
        {"inactive object", true, false},
        {"active object under an inactive parent", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the label "r", so a recorder left over from the first would write entries
        // that can't be told from the second's. The list is cleared after the reset, which also
        // drops anything the reset itself may log.
        ResetForTests();
        Calls().clear();
        const Ref<SceneObject> parent = SceneObject::Create("Parent");
        const Ref<SceneObject> object = SceneObject::Create("Object", parent->transform());
        object->SetActive(!c.deactivateObject);
        parent->SetActive(!c.deactivateParent);

        object->AddBehaviour<Recorder>("r");
        RunFrame(0.02f);
        EXPECT_THAT(Calls(), IsEmpty());

        // One of the two calls changes nothing in each case. With the inactive object the first
        // call wakes the recorder, with the inactive parent the second does; either way a single
        // Awake and OnEnable may appear.
        object->SetActive(true);
        parent->SetActive(true);
        EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
        // Awake runs once only.
        parent->SetActive(false);
        parent->SetActive(true);
        EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"));
    }
}

TEST(BehaviourLifecycle, AwakeRunsForADisabledBehaviourButOnEnableWaitsForEnabling) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    object->SetActive(false);
    const Ref<Recorder> recorder = object->AddBehaviour<Recorder>("r");
    // Awake depends on the object being active, OnEnable on the behaviour being enabled as well.
    // Disabling it while it sleeps separates the two, so activation gives Awake alone.
    recorder->SetEnabled(false);

    object->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("r.Awake"));
    EXPECT_FALSE(recorder->isActiveAndEnabled());

    recorder->SetEnabled(true);
    EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
}

TEST(BehaviourLifecycle, ABehaviourAddedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Recorder> spawner = object->AddBehaviour<Recorder>("spawner");
    bool spawned = false;
    spawner->hook = [&spawned, object](std::string_view callback) {
        // The flag limits this to the first frame; without it the Update of frame 2 would add a
        // second "late" and break the expected list.
        if (callback == "Update" && !spawned) {
            spawned = true;
            object->AddBehaviour<Recorder>("late");
        }
    };
    // Each frame of 0.02 s takes exactly one fixed step, so FixedUpdate shows up once per
    // behaviour and frame.
    RunFrame(0.02f);
    RunFrame(0.02f);

    EXPECT_THAT(Calls(),
                ElementsAre("spawner.Awake", "spawner.OnEnable",
                            // frame 1: the new behaviour wakes inside Update, steps nothing
                            "spawner.Start", "spawner.FixedUpdate", "spawner.Update", "late.Awake",
                            "late.OnEnable", "spawner.LateUpdate",
                            // frame 2: its Start comes first, before any of its steps
                            "late.Start", "spawner.FixedUpdate", "late.FixedUpdate", "spawner.Update",
                            "late.Update", "spawner.LateUpdate", "late.LateUpdate"));
}

TEST(BehaviourLifecycle, ABehaviourAddedOrEnabledDuringAnothersStartGetsItsOwnStartAndUpdate) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Recorder> starter = object->AddBehaviour<Recorder>("starter");
    const Ref<SceneObject> later = SceneObject::Create("Later");
    // Added while its object is inactive and disabled before activation, this recorder is awake
    // but not enabled when the frame begins. Enabling it from the hook therefore logs OnEnable
    // without an Awake.
    later->SetActive(false);
    const Ref<Recorder> enabled = later->AddBehaviour<Recorder>("enabled");
    enabled->SetEnabled(false);
    later->SetActive(true);
    starter->hook = [object, &enabled](std::string_view callback) {
        if (callback == "Start") {
            object->AddBehaviour<Recorder>("added");
            enabled->SetEnabled(true);
        }
    };
    Calls().clear();

    RunFrame(0.0f);

    EXPECT_THAT(Calls(), ElementsAre("starter.Start", "added.Awake", "added.OnEnable", "enabled.OnEnable",
                                     // the same pending-start pass reaches the two of them
                                     "added.Start", "enabled.Start", "starter.Update", "added.Update",
                                     "enabled.Update", "starter.LateUpdate", "added.LateUpdate",
                                     "enabled.LateUpdate"));
    // Drops the lambda, which holds a Ref to object and a plain reference to the local variable
    // enabled, so that it can't be called once that variable is gone.
    starter->hook = nullptr;
}

TEST(BehaviourLifecycle, StartRunsOnceAndOnlyWhileRunning) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Recorder> recorder = object->AddBehaviour<Recorder>("r");
    // Disabled before any frame has run, the recorder is passed over by the pending starts. Its
    // Start isn't lost: it comes in the first frame that finds it enabled, and later switching off
    // and on doesn't repeat it.
    recorder->SetEnabled(false);
    RunFrame(0.0f);
    EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));

    recorder->SetEnabled(true);
    RunFrame(0.0f);
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    RunFrame(0.0f);

    EXPECT_THAT(Calls(),
                ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                            "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"));
}

TEST(BehaviourLifecycle, ActivationFollowsTheHierarchyDepthFirstInAttachOrder) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    root->SetActive(false);
    root->AddBehaviour<Recorder>("root1");
    root->AddBehaviour<Recorder>("root2");
    const Ref<SceneObject> first = SceneObject::Create("First", root->transform());
    first->AddBehaviour<Recorder>("first");
    const Ref<SceneObject> grandchild = SceneObject::Create("Grandchild", first->transform());
    grandchild->AddBehaviour<Recorder>("grandchild");
    const Ref<SceneObject> switchedOff = SceneObject::Create("Off", root->transform());
    // Its own flag stays off when the root is activated, so "off" must not appear in either list
    // below.
    switchedOff->SetActive(false);
    switchedOff->AddBehaviour<Recorder>("off");
    const Ref<SceneObject> last = SceneObject::Create("Last", root->transform());
    last->AddBehaviour<Recorder>("last");

    root->SetActive(true);
    // Each behaviour gets Awake and OnEnable together before the next one wakes. An object's
    // behaviours go first, in the order added, then each child with its whole subtree before the
    // next child.
    EXPECT_THAT(Calls(), ElementsAre("root1.Awake", "root1.OnEnable", "root2.Awake", "root2.OnEnable",
                                     "first.Awake", "first.OnEnable", "grandchild.Awake",
                                     "grandchild.OnEnable", "last.Awake", "last.OnEnable"));
    Calls().clear();

    root->SetActive(false);
    // Switching off walks the tree in the same order, not in reverse.
    EXPECT_THAT(Calls(), ElementsAre("root1.OnDisable", "root2.OnDisable", "first.OnDisable",
                                     "grandchild.OnDisable", "last.OnDisable"));
    // The grandchild's own flag was never touched; only the state derived from its ancestors
    // changed. That is what lets it come back when the root is activated again.
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
}

TEST(BehaviourLifecycle, DisablingStopsTheStepsOfThatBehaviourOnly) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Recorder> a = object->AddBehaviour<Recorder>("a");
    const Ref<Recorder> b = object->AddBehaviour<Recorder>("b");
    RunFrame(0.0f);
    a->hook = [&b](std::string_view callback) {
        if (callback == "Update") {
            // Runs during a's Update, before b has had its turn in the same step. Whether b is
            // enabled must thus be checked when its turn comes, not once at the start of the step:
            // b gets neither Update nor LateUpdate.
            b->SetEnabled(false);
        }
    };
    Calls().clear();

    RunFrame(0.0f);

    EXPECT_THAT(Calls(), ElementsAre("a.Update", "b.OnDisable", "a.LateUpdate"));
}

TEST(BehaviourLifecycle, TransformAndObjectGoMissingWithTheBehaviour) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Recorder> recorder = object->AddBehaviour<Recorder>("r");
    EXPECT_TRUE(recorder->sceneObject() == object);
    EXPECT_TRUE(recorder->transform() == object->transform());
    EXPECT_EQ(recorder->name(), "Object");

    Destroy(recorder);
    RunFrame(0.0f);

    EXPECT_FALSE(recorder);
    // The Ref tests false, but Get() still reaches the memory, which the Ref keeps from being
    // freed. Links to the scene read as missing although the object itself lives on; plain fields
    // such as label keep their values.
    EXPECT_FALSE(recorder.Get()->sceneObject());
    EXPECT_FALSE(recorder.Get()->transform());
    EXPECT_EQ(recorder.Get()->label, "r");
    EXPECT_TRUE(object);
}

}  // namespace
}  // namespace Engine
