/*
 * Checks how trees and scenes wake, move between scenes and go away, by comparing the calls that
 * recorders log in Calls() with an exact expected order. A tree built detached, or in a scene
 * whose load has not completed, stays asleep; attaching it, moving it under a live object or
 * completing the load wakes it. The unload tests use hooks that change the hierarchy from inside
 * OnDestroy. The last two tests set the order key of behaviours against the order of the walk, and
 * pin down which changes give the hierarchy a new version.
 */
#include "engine/scene/scene_graph.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Recorder;

/// Notes, when it wakes, the label of the behaviour it was given while the tree was built.
class Peer final : public Behaviour {
  public:
    // Set after the behaviour is added but before the tree wakes. Awake uses it without a test, so
    // the tree must not wake while it is empty.
    Ref<Recorder> target;

  protected:
    // The entry comes from another behaviour's label, so it shows that a reference set while the
    // tree slept can be used in Awake, even if its target wakes later.
    void Awake() override { Calls().push_back("peer sees " + target->label); }
};

// The recorder is added once the object has its parent, so the parent decides what happens: under
// a live object it wakes here, under a sleeping tree it waits for that tree. The log shows the
// label, not the object's name.
Ref<SceneObject> Child(const char* name, const Ref<SceneObject>& parent, const char* label) {
    Ref<SceneObject> child = SceneObject::Create(name, parent->transform());
    child->AddBehaviour<Recorder>(label);
    return child;
}

TEST(SceneGraph, BuildsATreeAsleepAndWakesItInOnePassInSceneOrder) {
    const Ref<SceneObject> root = SceneGraph::CreateDetachedRoot("Copy");
    root->AddBehaviour<Recorder>("root");
    const Ref<Peer> peer = root->AddBehaviour<Peer>();
    const Ref<SceneObject> first = Child("First", root, "first");
    const Ref<SceneObject> deep = Child("Deep", first, "deep");
    const Ref<SceneObject> off = Child("Off", root, "off");
    // Switched off while the tree still sleeps, so the attach below must pass it over: neither of
    // its calls is in that list.
    off->SetActive(false);
    peer->target = deep->GetBehaviour<Recorder>();
    // A full frame shows that the tree is not merely waiting for the next frame to wake.
    RunFrame(0.02f);

    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(root->activeInHierarchy());
    EXPECT_FALSE(FindFirstActive<Recorder>());
    EXPECT_FALSE(root->scene());

    SceneGraph::AttachRoot(root, *SceneGraph::ActiveScene());
    // Depth first, and each behaviour gets both Awake and OnEnable before the next one wakes. The
    // peer is second on the root, so it logs before the children, and it can already read "deep"
    // although deep.Awake is still to come.
    EXPECT_THAT(Calls(), ElementsAre("root.Awake", "root.OnEnable", "peer sees deep", "first.Awake",
                                     "first.OnEnable", "deep.Awake", "deep.OnEnable"));
    EXPECT_TRUE(root->scene() == SceneGraph::ActiveScene());

    // The inactive part of the copy wakes at its first activation.
    off->SetActive(true);
    // The seven entries from the attach are still in the log, so only the last two are compared.
    EXPECT_THAT(std::vector<std::string>(Calls().end() - 2, Calls().end()),
                ElementsAre("off.Awake", "off.OnEnable"));
}

TEST(SceneGraph, ATreeMovedUnderALiveObjectWakesWithIt) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> copy = SceneGraph::CreateDetachedRoot("Copy");
    copy->AddBehaviour<Recorder>("copy");

    // Takes the place of AttachRoot: the tree joins its new parent's scene and wakes within this
    // call, with no frame run.
    copy->transform()->SetParent(parent->transform(), false);

    EXPECT_THAT(Calls(), ElementsAre("copy.Awake", "copy.OnEnable"));
    EXPECT_TRUE(copy->scene() == parent->scene());
}

TEST(SceneGraph, ADiscardedTreeGoesWithoutCallbacks) {
    const Ref<SceneObject> root = SceneGraph::CreateDetachedRoot("Template");
    const Ref<Recorder> recorder = root->AddBehaviour<Recorder>("template");
    const Ref<SceneObject> child = Child("Child", root, "child");

    SceneGraph::Discard(root);

    // The references are still held here, yet they test false, because a Ref to a destroyed object
    // counts as empty.
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST(SceneGraph, ASceneWakesWhenItsLoadCompletes) {
    const Ref<Scene> level = SceneGraph::CreateScene("levels/level_01");
    const Ref<SceneObject> first = SceneGraph::CreateRoot(*level, "First");
    first->AddBehaviour<Recorder>("first");
    // The returned reference is dropped; the tree keeps the child, whose calls are expected below.
    Child("Inner", first, "inner");
    const Ref<SceneObject> loader = SceneGraph::CreateRoot(*level, "Loader");
    const Ref<Recorder> keeper = loader->AddBehaviour<Recorder>("loader");
    // Moves a root out of the scene while that scene is being woken. The wake must still give
    // Loader its OnEnable and go on to Last, which the expected list checks.
    keeper->hook = [&loader](std::string_view callback) {
        if (callback == "Awake") {
            DontDestroyOnLoad(loader);
        }
    };
    SceneGraph::CreateRoot(*level, "Last")->AddBehaviour<Recorder>("last");
    RunFrame(0.02f);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(level->isLoaded());

    SceneGraph::CompleteLoad(level);
    SceneGraph::SetActiveScene(level);

    EXPECT_THAT(Calls(), ElementsAre("first.Awake", "first.OnEnable", "inner.Awake", "inner.OnEnable",
                                     "loader.Awake", "loader.OnEnable", "last.Awake", "last.OnEnable"));
    EXPECT_TRUE(loader->scene() == SceneGraph::KeptScene());
    // The wildcard is the scene loaded before the test began. The kept scene is not listed,
    // although Loader now lives in it.
    EXPECT_THAT(SceneGraph::LoadedScenes(), ElementsAre(::testing::_, level));
    EXPECT_TRUE(SceneObject::Create("New")->scene() == level);
}

TEST(SceneGraph, UnloadingDestroysTheScenesObjectsOnly) {
    const Ref<Scene> start = SceneGraph::ActiveScene();
    const Ref<Scene> level = SceneGraph::CreateScene("level");
    SceneGraph::CompleteLoad(level);
    SceneGraph::SetActiveScene(level);
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Recorder> spawner = object->AddBehaviour<Recorder>("object");
    // Declared outside the hook so that the test can see afterwards what became of the object made
    // during the unload.
    Ref<SceneObject> spawned;
    spawner->hook = [&spawned](std::string_view callback) {
        if (callback == "OnDestroy") {
            // An object created while its scene is going away must neither outlive the unload nor
            // wake: the reference is false afterwards and the log has no call labelled "spawned".
            spawned = SceneObject::Create("Spawned");
            spawned->AddBehaviour<Recorder>("spawned");
        }
    };
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->AddBehaviour<Recorder>("kept");
    DontDestroyOnLoad(kept);
    RunFrame(0.0f);
    // Drops the calls made by waking and by the frame, so that the list below holds just what the
    // unload causes.
    Calls().clear();

    SceneGraph::Unload(level);

    EXPECT_THAT(Calls(), ElementsAre("object.OnDisable", "object.OnDestroy"));
    // No frame runs after Unload, so the objects must be gone by the time it returns.
    EXPECT_FALSE(object);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(level);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(SceneGraph::ActiveScene() == start);
    EXPECT_THAT(SceneGraph::LoadedScenes(), ElementsAre(start));
}

TEST(SceneGraph, UnloadingTheActiveSceneAmongSeveralMakesTheFirstLoadedOneActive) {
    const Ref<Scene> start = SceneGraph::ActiveScene();
    const Ref<Scene> middle = SceneGraph::CreateScene("middle");
    SceneGraph::CompleteLoad(middle);
    const Ref<Scene> last = SceneGraph::CreateScene("last");
    // Passing true also makes the scene active, which the tests above do with a separate
    // SetActiveScene.
    SceneGraph::CompleteLoad(last, true);

    SceneGraph::Unload(last);

    // Middle was loaded more recently than start, so this tells "first in the list" apart from
    // "the one loaded just before".
    EXPECT_TRUE(SceneGraph::ActiveScene() == start);
    EXPECT_THAT(SceneGraph::LoadedScenes(), ElementsAre(start, middle));
    // Unloading one that is not active leaves the active one.
    SceneGraph::Unload(middle);
    EXPECT_TRUE(SceneGraph::ActiveScene() == start);
}

TEST(SceneGraph, ARootKeptAcrossLoadsFromAnOnDestroyDuringTheUnloadStays) {
    const Ref<Scene> scene = SceneGraph::CreateScene("old");
    SceneGraph::CompleteLoad(scene, true);
    const Ref<Recorder> first = SceneObject::Create("First")->AddBehaviour<Recorder>("first");
    const Ref<SceneObject> second = SceneObject::Create("Second");
    second->AddBehaviour<Recorder>("second");
    // First goes before Second, so Second is still alive when this hook moves it to the kept
    // scene. The unload must then leave it alone, and no "second" call may appear.
    first->hook = [&second](std::string_view callback) {
        if (callback == "OnDestroy") {
            DontDestroyOnLoad(second);
        }
    };
    Calls().clear();

    SceneGraph::Unload(scene);

    EXPECT_THAT(Calls(), ElementsAre("first.OnDisable", "first.OnDestroy"));
    // Stops the test here if Second is gone, since the next lines use it.
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->scene() == SceneGraph::KeptScene());
    EXPECT_TRUE(second->GetBehaviour<Recorder>()->isActiveAndEnabled());
}

TEST(SceneGraph, TheSceneOrderOfBehavioursIsTheOrderTheSearchesVisit) {
    const Ref<SceneObject> hud = SceneObject::Create("HUD");
    hud->AddBehaviour<Recorder>("hud");
    const Ref<SceneObject> bar = Child("Bar", hud, "bar");
    // A second behaviour on the same object, so the order within one object is checked as well as
    // the order between objects.
    bar->AddBehaviour<Recorder>("bar again");
    Child("Title", bar, "title");
    Child("Score", hud, "score");
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->AddBehaviour<Recorder>("kept");
    // Kept moves to the kept scene before level is loaded, so the walk and the order keys must
    // agree across three scenes.
    DontDestroyOnLoad(kept);
    const Ref<Scene> level = SceneGraph::CreateScene("levels/level_01");
    Child("Road", SceneGraph::CreateRoot(*level, "World"), "road");
    SceneGraph::CompleteLoad(level);

    std::vector<Behaviour*> visited;
    SceneGraph::ForEachActiveBehaviour([&visited](Behaviour& behaviour) {
        visited.push_back(&behaviour);
        // True keeps the walk going.
        return true;
    });
    // Hud, bar, bar again, title, score, kept and road make seven.
    ASSERT_EQ(visited.size(), 7u);
    // Sorting starts from the reverse of the walk. A stable sort leaves equal keys in their input
    // order, so two behaviours that shared a key would stay reversed and fail the comparison.
    std::vector<Behaviour*> sorted(visited.rbegin(), visited.rend());
    std::ranges::stable_sort(sorted, {},
                             [](const Behaviour* behaviour) { return SceneGraph::OrderOf(*behaviour); });
    EXPECT_EQ(sorted, visited);
}

TEST(SceneGraph, TheHierarchyVersionChangesWhenAnObjectInPlaceMoves) {
    const Ref<SceneObject> hud = SceneObject::Create("HUD");
    const Ref<SceneObject> first = Child("First", hud, "first");
    const Ref<SceneObject> second = Child("Second", hud, "second");
    const Ref<SceneObject> other = SceneObject::Create("Other");
    // One change and whether it must alter the version: it must when an object already in place
    // moves or goes, and must not when something is added, switched off or set to the place it
    // has.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool moves;
    };
    // The cases run in order on the same objects, so each starts from the tree the earlier ones
    // left. Third is appended after Second, so Second still has index 1 when it is set to 1, and
    // nothing moves; SetAsFirstSibling then takes it to 0, which counts. Second is destroyed last
    // because earlier cases need it.
    const Case cases[] = {
        {"a new object", [&] { Child("Third", hud, "third"); }, false},
        {"a new behaviour", [&] { first->AddBehaviour<Recorder>("more"); }, false},
        {"deactivated", [&] { first->SetActive(false); }, false},
        {"the sibling index it has", [&] { second->transform()->SetSiblingIndex(1); }, false},
        {"the parent it has", [&] { second->transform()->SetParent(hud->transform()); }, false},
        {"a new sibling index", [&] { second->transform()->SetAsFirstSibling(); }, true},
        {"a new parent", [&] { first->transform()->SetParent(other->transform()); }, true},
        {"made a root", [&] { first->transform()->SetParent({}); }, true},
        {"kept across loads", [&] { DontDestroyOnLoad(other); }, true},
        {"destroyed at once", [&] { DestroyImmediate(second); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        const std::uint64_t before = SceneGraph::hierarchyVersion();
        each.apply();
        // Compares for a difference only, so one change may alter the version by any amount.
        EXPECT_EQ(SceneGraph::hierarchyVersion() != before, each.moves);
    }
}

}  // namespace
}  // namespace Engine
