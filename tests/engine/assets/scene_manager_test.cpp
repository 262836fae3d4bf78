/*
 * Runs scene files through the asynchronous loader and checks when the change of scene happens,
 * what is built and what each failure reports. LoadSceneAsync only records a request and hands
 * back an AsyncOperation; a later RunFrame completes it, after which the operation, the active
 * scene and the recorded calls can be examined. Tests read the fixture assets or write their own
 * through TempAssets, which then serves as the root. The recorded calls and the count of live
 * probes are shared state, so tests that compare them clear them or take a baseline first. Helpers
 * generate deeply nested JSON and reduce the outcome of a load to one string.
 */
#include "engine/assets/scene_manager.h"

#include "engine/assets/layer_names.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/recorder.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::Linker;
using Testing::Probe;
using Testing::Recorder;

// `object` must be valid, as it is dereferenced at once. A child that is not found gives an empty
// Ref, and deeper objects are reached by nesting calls, as in At(At(first, "Model"), "Hand").
Ref<SceneObject> At(const Ref<SceneObject>& object, const char* name) {
    const Ref<Transform> child = object->transform()->Find(name);
    return child ? child->sceneObject() : Ref<SceneObject>();
}

class LoaderRecorder final : public Recorder {
  public:
    using Recorder::Recorder;
    // `path` is taken by value so that the coroutine owns its copy; a reference to the caller's
    // temporary string would dangle once the routine is suspended.
    Routine Load(std::string path) {
        const AsyncOperation operation = SceneManager::LoadSceneAsync(path);
        // Execution continues after the load has ended, whether it worked or not, so succeeded()
        // is only asked once it has a final answer.
        co_await operation;
        // The frame number becomes part of the recorded text, so a routine that resumed a frame
        // late would fail the comparison.
        Calls().push_back("resumed in frame " + std::to_string(Time::frameCount()) +
                          (operation.succeeded() ? ", loaded" : ", failed"));
    }
};

/// A behaviour with a list of references, and a registered type derived from it: an override of either
/// lands on a SpecialHolder.
class Holder : public Behaviour {
  public:
    // References are written into the elements after the list has been read, so the vector must
    // not be resized in between.
    std::vector<Ref<Transform>> points;
    ZELTO_REFLECT(Holder, (), (points))
};

class SpecialHolder final : public Holder {
  public:
    // Adds no field of its own: "points" comes from Holder, named here as the base. This lets an
    // override under either type name reach the same list.
    ZELTO_REFLECT(SpecialHolder, (Holder), ())
};

class SceneManagerTest : public ::testing::Test {
  protected:
    // Runs before every test. Tests that need further types, such as Holder, register them on top
    // in their own body.
    SceneManagerTest() {
        TypeRegistry::Install(&Testing::RegisterProbeTypes);
        Resources::SetRoot(Testing::FixtureAssets());
    }
};

TEST_F(SceneManagerTest, ALoadCompletesOnTheNextFrameAndReplacesTheOldScene) {
    const Ref<Scene> first = SceneManager::GetActiveScene();
    const Ref<SceneObject> old = SceneObject::Create("Old");
    const Ref<Recorder> oldRecorder = old->AddBehaviour<Recorder>("old");
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->AddBehaviour<Recorder>("kept");
    DontDestroyOnLoad(kept);
    AsyncOperation operation;
    bool requested = false;
    // The hook runs on each callback of the old recorder and makes the request in the middle of a
    // frame, from Update. The flag limits it to one request. The lambda captures locals by
    // reference, so these have to outlive the recorder's callbacks.
    oldRecorder->hook = [&](std::string_view callback) {
        if (callback == "Update" && !requested) {
            requested = true;
            operation = SceneManager::LoadSceneAsync("scenes/other");
        }
    };

    // The load is requested during old.Update, yet kept.Update and both LateUpdate calls still
    // follow: a request never cuts the running frame short.
    RunFrame(0.0f);
    // The old scene ran the whole frame of the request.
    EXPECT_FALSE(operation.isDone());
    EXPECT_THAT(Calls(),
                ElementsAre("old.Awake", "old.OnEnable", "kept.Awake", "kept.OnEnable", "old.Start",
                            "kept.Start", "old.Update", "kept.Update", "old.LateUpdate", "kept.LateUpdate"));
    Calls().clear();

    // The whole change happens in this frame. The old scene is disabled and destroyed first, then
    // the new one wakes, starts and already gets its Update. The kept object is neither woken nor
    // started a second time.
    RunFrame(0.0f);
    EXPECT_TRUE(operation.isDone());
    EXPECT_TRUE(operation.succeeded());
    EXPECT_EQ(operation.error(), "");
    EXPECT_THAT(Calls(), ElementsAre("old.OnDisable", "old.OnDestroy", "other.Awake", "other.OnEnable",
                                     "other.Start", "other.Update", "kept.Update", "kept.LateUpdate"));
    EXPECT_FALSE(old);
    // Refs to the replaced scene and its objects turn false, while the object marked with
    // DontDestroyOnLoad stays valid.
    EXPECT_FALSE(first);
    EXPECT_TRUE(kept);
    const Ref<Scene> active = SceneManager::GetActiveScene();
    EXPECT_EQ(active->name(), "other");
    EXPECT_EQ(active->path(), "scenes/other");
    // The kept object survives without joining the new scene: only one root is counted, and
    // LoadedScenes lists the new scene alone.
    EXPECT_EQ(active->rootCount(), 1);
    EXPECT_THAT(SceneGraph::LoadedScenes(), ElementsAre(active));
}

// The length 18 is the 17 characters of "scenes/level.json" and the NUL. Without it the string
// would end before the NUL and the test would check an ordinary path.
TEST_F(SceneManagerTest, APathHoldingANulByteIsRefused) {
    // Cut at the NUL, as the system would cut it, it names the file of "scenes/level".
    const std::string path("scenes/level.json\0", 18);
    const LogCapture log;

    const AsyncOperation operation = SceneManager::LoadSceneAsync(path);
    RunFrame(0.0f);

    // SceneExists applies the same refusal but answers only with false; the reason is found in the
    // operation's error.
    EXPECT_FALSE(SceneManager::SceneExists(path));
    EXPECT_FALSE(operation.succeeded());
    EXPECT_EQ(operation.error(),
              R"(SceneManager: refused scene path "scenes/level.json\0": NUL bytes are refused)");
}

TEST_F(SceneManagerTest, APathThatResolvesOutsideTheAssetsRootIsRefused) {
    const Testing::TempAssets assets;
    const std::filesystem::path outside = Resources::root().string() + "-outside";
    std::filesystem::create_directories(outside);
    // A sound scene file, so the load can fail only because the link leads out of the root.
    Files::WriteAllText(outside / "level.json", R"({"objects": [{"name": "Secret"}]})");
    std::filesystem::create_directories(Resources::root() / "scenes");
    std::filesystem::create_symlink(outside / "level.json", Resources::root() / "scenes" / "escape.json");
    const LogCapture log;

    const AsyncOperation operation = SceneManager::LoadSceneAsync("scenes/escape");
    RunFrame(0.0f);

    EXPECT_FALSE(SceneManager::SceneExists("scenes/escape"));
    // The link has a harmless name, so the refusal has to come from resolving the path on disk and
    // not from reading its text.
    EXPECT_EQ(operation.error(),
              R"(SceneManager: refused scene path "scenes/escape": it resolves outside the assets root)");
    // Lies beside the temporary root and is therefore removed separately.
    std::filesystem::remove_all(outside);
}

TEST_F(SceneManagerTest, SceneExistsForLoadablePathsOnly) {
    EXPECT_TRUE(SceneManager::SceneExists("scenes/level"));
    EXPECT_FALSE(SceneManager::SceneExists("scenes/nowhere"));
    // This path would lead back to an existing file, but ".." is refused without working out where
    // it ends. The last path names a folder, which is no scene.
    EXPECT_FALSE(SceneManager::SceneExists("scenes/../scenes/level"));
    EXPECT_FALSE(SceneManager::SceneExists("scenes"));
}

TEST_F(SceneManagerTest, ARoutineWaitsForTheLoad) {
    const Ref<SceneObject> loader = SceneObject::Create("Loader");
    const Ref<LoaderRecorder> recorder = loader->AddBehaviour<LoaderRecorder>("loader");
    // The first load replaces the active scene. The loader has to survive that, as its routines
    // are still waiting on their operations.
    DontDestroyOnLoad(loader);
    recorder->StartRoutine(recorder->Load("scenes/other"));
    recorder->StartRoutine(recorder->Load("scenes/nowhere"));
    const LogCapture log;

    RunFrame(0.0f);

    // Calls() also holds the recorder's own callbacks, so only the lines pushed by Load are copied
    // out.
    std::vector<std::string> resumed;
    std::copy_if(Calls().begin(), Calls().end(), std::back_inserter(resumed),
                 [](const std::string& call) { return call.starts_with("resumed"); });
    // Both requests complete in the one frame run here, and the waiting routines resume in it in
    // the order they were started. A failed load must wake its routine too, or it would wait
    // forever.
    EXPECT_THAT(resumed, ElementsAre("resumed in frame 1, loaded", "resumed in frame 1, failed"));
    EXPECT_TRUE(recorder);
    // The second load failed, so the scene brought in by the first stays active.
    EXPECT_EQ(SceneManager::GetActiveScene()->path(), "scenes/other");
}

// Requests are queued and not merged: a later one does not cancel an earlier one, and the last
// requested scene ends up active.
TEST_F(SceneManagerTest, LoadsOfOneFrameCompleteInRequestOrder) {
    (void)SceneManager::LoadSceneAsync("scenes/other");
    (void)SceneManager::LoadSceneAsync("scenes/level");

    RunFrame(0.0f);

    EXPECT_EQ(SceneManager::GetActiveScene()->path(), "scenes/level");
    // The first scene is fully woken, then disabled and destroyed before anything of the second
    // wakes. Slicing with begin() + 5 relies on at least five recorded calls.
    EXPECT_THAT(
        std::vector<std::string>(Calls().begin(), Calls().begin() + 5),
        ElementsAre("other.Awake", "other.OnEnable", "other.OnDisable", "other.OnDestroy", "street.Awake"));
}

// The fixture scene has four roots: a plain object, an instance with overrides, an inactive
// instance and an object whose fields refer to the others.
TEST_F(SceneManagerTest, BuildsTemplateInstancesWithTheirOverrides) {
    const AsyncOperation operation = SceneManager::LoadSceneAsync("scenes/level");
    RunFrame(0.0f);
    ASSERT_TRUE(operation.succeeded()) << operation.error();

    const std::vector<Ref<SceneObject>> roots = SceneManager::GetActiveScene()->GetRootObjects();
    // An ASSERT, because the lines below index the vector and must not run with fewer roots. The
    // indices rely on roots keeping the order checked here.
    ASSERT_EQ(roots.size(), 4u);
    const Ref<SceneObject>& street = roots[0];
    const Ref<SceneObject>& first = roots[1];
    const Ref<SceneObject>& second = roots[2];
    const Ref<SceneObject>& watcher = roots[3];
    EXPECT_EQ(street->layer(), 2);
    EXPECT_FALSE(At(street, "Lamp")->GetBehaviour<Probe>()->enabled());

    // The instance's name, pose and overrides over the template's own values.
    EXPECT_EQ(first->name(), "Citizen 1");
    EXPECT_EQ(first->transform()->localPosition(), Vector3(-4, 0, 55));
    EXPECT_EQ(first->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(first->layer(), 3);
    EXPECT_EQ(first->GetBehaviour<Probe>()->label, "first");
    const Ref<Linker> linker = first->GetBehaviour<Linker>();
    EXPECT_EQ(linker->label, "linker");
    EXPECT_EQ(linker->nested.weight, 9);
    // The reference inside the template has been carried over to the instance's own Hand; pointing
    // at the template's dormant object would be wrong.
    EXPECT_TRUE(linker->nested.target == At(At(first, "Model"), "Hand"));

    EXPECT_EQ(second->name(), "Citizen");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->GetBehaviour<Probe>()->label, "citizen");
    // This instance has weight 4 where the first has 9, so an override stays with its instance and
    // does not write through to the shared template.
    EXPECT_EQ(second->GetBehaviour<Linker>()->nested.weight, 4);

    // A reference into an instance, one to a disabled behaviour, one to a template.
    const Ref<Linker> watching = watcher->GetBehaviour<Linker>();
    EXPECT_TRUE(watching->object == At(first, "Model"));
    EXPECT_TRUE(watching->probe == At(street, "Lamp")->GetBehaviour<Probe>());
    // A field naming a template holds the shared template itself and builds no instance of it.
    EXPECT_TRUE(watching->spawn == Resources::Load<Template>("templates/citizen"));

    // Objects wake parent before child, with Awake and OnEnable paired for each behaviour. The
    // disabled lamp gets Awake without OnEnable, and the inactive second instance is absent
    // between hand and watcher. The "sees" lines come right after Awake, so references are already
    // resolved by then.
    const std::vector<std::string> woken = {"street.Awake",
                                            "street.OnEnable",
                                            "lamp.Awake",
                                            "first.Awake",
                                            "first.OnEnable",
                                            "linker.Awake",
                                            "linker sees model in the scene",
                                            "linker.OnEnable",
                                            "model.Awake",
                                            "model.OnEnable",
                                            "hand.Awake",
                                            "hand sees hand in the scene",
                                            "hand.OnEnable",
                                            "watcher.Awake",
                                            "watcher sees lamp in the scene",
                                            "watcher.OnEnable"};
    EXPECT_THAT(std::vector<std::string>(Calls().begin(), Calls().begin() + 16), ElementsAreArray(woken));
}

TEST_F(SceneManagerTest, LayersGoByNumberOrByTheInstalledNames) {
    // The function maps a name to its number, and -1 means that no such layer exists. Another test
    // here expects this same scene file to fail for want of the name "House", so the table must
    // not carry over into it.
    LayerNames::SetTable([](std::string_view name) { return name == "House" ? 8 : -1; });

    const AsyncOperation operation = SceneManager::LoadSceneAsync("scenes/errors/unknown_layer");
    RunFrame(0.0f);

    ASSERT_TRUE(operation.succeeded()) << operation.error();
    // The layer given by name has become the number from the table, 8.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootObjects()[1]->layer(), 8);
}

TEST_F(SceneManagerTest, TwoOverridesLandingOnOneBehaviourAreAFileErrorNamingBoth) {
    // Both names must be registered, since the template names SpecialHolder as its component and
    // the overrides use each name once.
    TypeRegistry::Register<Holder>("Holder");
    TypeRegistry::Register<SpecialHolder>("SpecialHolder");
    const Testing::TempAssets assets;
    assets.Write("templates/holder", R"({"root": {"name": "Holder", "components": [{"type": "SpecialHolder"}],
                                                "children": [{"name": "A"}]}})");
    // The second list is longer: read into the same field, it would move the elements the first
    // list's references are still waiting to be written to.
    assets.Write("scenes/twice",
                 R"({"objects": [{"template": "templates/holder", "name": "Twice", "overrides": {
        "Holder": {"points": [{"object": "A"}, {"object": "A"}]},
        "SpecialHolder": {"points": [{"object": "A"}, {"object": "A"}, {"object": "A"}, {"object": "A"},
                                     {"object": "A"}, {"object": "A"}, {"object": "A"}, {"object": "A"}]}}}]})");
    const LogCapture log;

    const AsyncOperation operation = SceneManager::LoadSceneAsync("scenes/twice");
    RunFrame(0.0f);

    EXPECT_FALSE(operation.succeeded());
    // "Holder" also matches the SpecialHolder on the template's root, as that type derives from
    // it. The error is reported at the second override and names the first.
    EXPECT_EQ(operation.error(),
              "SceneManager: cannot load scene \"scenes/twice\": assets/scenes/twice.json: /Twice: "
              "SpecialHolder: overrides the same behaviour of the template's root as \"Holder\"");
    // The failure must leave no instance behind, not even one with the first override applied.
    EXPECT_FALSE(FindFirstActive<Holder>());
}

/// The names of the active scene's root objects after loading `path`, or why it failed.
std::string LoadedRoots(const std::string& path) {
    // One frame is enough to complete the load. Success and failure both come back as text, so a
    // single comparison also shows the reason when a load unexpectedly fails.
    const AsyncOperation operation = SceneManager::LoadSceneAsync(path);
    RunFrame(0.0f);
    if (!operation.succeeded()) {
        // The prefix is 8 characters long; the test of failed read-aheads cuts off exactly that
        // many to get back the bare error.
        return "failed: " + operation.error();
    }
    std::string names;
    for (const Ref<SceneObject>& root : SceneManager::GetActiveScene()->GetRootObjects()) {
        // The separator goes before every name but the first, giving "A, B" for two roots and an
        // empty string for a scene without any.
        names += (names.empty() ? "" : ", ") + root->name();
    }
    return names;
}

TEST_F(SceneManagerTest, AFileReadAheadServesTheNextLoadOfItWhileTheFileIsAsItWasRead) {
    const Testing::TempAssets assets;
    // The object's name marks the version of the file, so the root names after a load tell which
    // version was built.
    const auto write = [&](const std::string& name, const std::string& object) {
        assets.Write(name, R"({"objects": [{"name": ")" + object + R"("}]})");
    };
    const std::filesystem::path file = Resources::root() / "scenes/ahead.json";
    write("scenes/ahead", "Read ahead");
    write("scenes/other", "Other");
    // Kept to put back later: setting the time by hand makes a rewritten file look unchanged, or
    // changed, regardless of how finely the file system records times.
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file);

    // Written again with its old time: what the load builds shows which reading it took.
    SceneManager::ReadAhead("scenes/ahead");
    // The new text has another length than the old one. As the earlier reading is still expected
    // below, the modification time decides here and the size does not.
    write("scenes/ahead", "Read at the load");
    std::filesystem::last_write_time(file, written);
    EXPECT_EQ(LoadedRoots("scenes/ahead"), "Read ahead");

    // Used once: the next load reads the file.
    EXPECT_EQ(LoadedRoots("scenes/ahead"), "Read at the load");

    // A file written since it was read ahead is read again.
    SceneManager::ReadAhead("scenes/ahead");
    write("scenes/ahead", "Changed");
    // Five seconds on from the recorded time, so the file differs from what was noted when it was
    // read ahead.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(5));
    EXPECT_EQ(LoadedRoots("scenes/ahead"), "Changed");

    // Another scene's load in between lets go of it, as does reading another one ahead.
    SceneManager::ReadAhead("scenes/ahead");
    // This load does not use the reading of "scenes/ahead", yet it must drop it.
    EXPECT_EQ(LoadedRoots("scenes/other"), "Other");
    write("scenes/ahead", "After another load");
    // The file already had this time when it was read ahead, so by its time it looks unchanged.
    // Getting the new text therefore proves that the reading was dropped, not that it was found
    // outdated.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(5));
    EXPECT_EQ(LoadedRoots("scenes/ahead"), "After another load");
    SceneManager::ReadAhead("scenes/ahead");
    // Only one reading is held at a time, so this one pushes out that of "scenes/ahead".
    SceneManager::ReadAhead("scenes/other");
    write("scenes/ahead", "After another read");
    // Again the same time as at the reading ahead, so that only the dropped reading can explain
    // the new text.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(5));
    EXPECT_EQ(LoadedRoots("scenes/ahead"), "After another read");
}

TEST_F(SceneManagerTest, WhatCannotBeReadAheadIsLeftForTheLoadToReport) {
    const Testing::TempAssets assets;
    assets.Write("scenes/broken", "not JSON");
    // One path for each way to fail: text that does not parse, a file that is not there and a path
    // that is refused.
    const std::vector<std::string> paths = {"scenes/broken", "scenes/missing", "../outside"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const LogCapture log;
        SceneManager::ReadAhead(path);
        // Reading ahead is silent even when it fails. The log is checked before the load, which
        // does report the error.
        EXPECT_TRUE(log.entries().empty());
        const std::string loaded = LoadedRoots(path);
        // rfind with position 0 can only match at the start, so this checks the beginning of the
        // text.
        EXPECT_EQ(loaded.rfind("failed: SceneManager: ", 0), 0U) << loaded;
        // Without the 8 characters of "failed: " the operation's error must equal the single
        // logged message.
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{loaded.substr(8)});
    }
}

/// `depth` objects named "d" nested one in another, the innermost holding `inner` as its children.
std::string Nested(int depth, const std::string& inner = {}) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"name": "d", "children": [)";
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

// The path messages use for the innermost object of Nested(depth): DeepPath(2) is "/d/d".
std::string DeepPath(int depth) {
    std::string path;
    for (int i = 0; i < depth; ++i) {
        path += "/d";
    }
    return path;
}

/// A scene to load and the error its load reports, empty when it loads.
struct LoadCase {
    const char* path;
    // Holds only what follows the "cannot load scene" prefix, which ExpectLoadOutcomes puts in
    // front.
    std::string error;
};

/// Loads each case's scene in turn and checks that it loads or fails with its error.
void ExpectLoadOutcomes(std::span<const LoadCase> cases) {
    // The cases share one set of loaded resources, so templates read for one are already there for
    // the next. The order of the cases can therefore matter.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.path);
        const LogCapture log;
        const AsyncOperation operation = SceneManager::LoadSceneAsync(c.path);
        RunFrame(0.0f);
        if (c.error.empty()) {
            EXPECT_TRUE(operation.succeeded()) << operation.error();
        } else {
            EXPECT_EQ(operation.error(),
                      "SceneManager: cannot load scene \"" + std::string(c.path) + "\": " + c.error);
        }
    }
}

TEST_F(SceneManagerTest, ObjectsNestedDeeperThanTheLimitAreAFileError) {
    constexpr int Limit = SceneManager::MaxNesting;
    const Testing::TempAssets assets;
    const auto scene = [&assets](const char* name, const std::string& root) {
        assets.Write(name, R"({"objects": [)" + root + "]}");
    };
    // Exactly at the limit and one beyond it, which pins down the boundary from both sides.
    scene("scenes/deepest", Nested(Limit));
    scene("scenes/deeper", Nested(Limit + 1));
    scene("scenes/abyss", Nested(10000));
    // A template instance counts with the height of its template's tree.
    assets.Write("templates/tall", R"({"root": )" + Nested(10) + "}");
    // Limit - 10 objects and the template's 10 levels make exactly Limit.
    scene("scenes/fits", Nested(Limit - 10, R"({"template": "templates/tall"})"));
    // One object more gives Limit - 9 + 10 = Limit + 1. The error stands at the object holding the
    // instance, because the template's whole height is counted there.
    scene("scenes/tall", Nested(Limit - 9, R"({"template": "templates/tall"})"));
    // The offending object has no path of its own yet, so the message gives its parent's path and
    // its position among the children.
    const std::string tooDeep =
        ": children[0]: objects nest deeper than " + std::to_string(Limit) + " levels";
    const LoadCase cases[] = {
        {"scenes/deepest", ""},
        {"scenes/fits", ""},
        {"scenes/deeper", "assets/scenes/deeper.json: " + DeepPath(Limit) + tooDeep},
        // Far deeper, the text itself nests past what the JSON reader takes.
        {"scenes/abyss", "assets/scenes/abyss.json: arrays and objects nest deeper than " +
                             std::to_string(Json::MostNesting) + " levels"},
        {"scenes/tall", "assets/scenes/tall.json: " + DeepPath(Limit - 9) + tooDeep},
    };
    ExpectLoadOutcomes(cases);
}

TEST_F(SceneManagerTest, TheNestingLimitHoldsThroughChainsOfTemplates) {
    constexpr int Limit = SceneManager::MaxNesting;
    const Testing::TempAssets assets;
    const auto scene = [&assets](const char* name, const std::string& root) {
        assets.Write(name, R"({"objects": [)" + root + "]}");
    };
    // The text of an object that consists of nothing but a template reference, without a name or
    // overrides.
    const auto instance = [](const std::string& name) {
        return R"({"template": "templates/)" + name + R"("})";
    };
    // Sixty templates, each 90 levels deep with the next one innermost: read one inside another, they
    // once ran the reader out of stack. The last one is not even JSON: it lies beyond the limit and is
    // never read.
    constexpr int ChainLength = 60;
    // Writes chain_0 to chain_58, each naming its successor; chain_59 follows separately as the
    // unreadable end.
    for (int i = 0; i + 1 < ChainLength; ++i) {
        assets.Write("templates/chain_" + std::to_string(i),
                     R"({"root": )" + Nested(89, instance("chain_" + std::to_string(i + 1))) + "}");
    }
    assets.Write("templates/chain_" + std::to_string(ChainLength - 1), "not JSON");
    scene("scenes/chain", instance("chain_0"));
    // Two templates of 25 levels each, one in the other, under 50 or 51 levels of a scene: 100 levels
    // fit, 101 do not, whether the templates were loaded before (their trees are measured) or are read
    // for the instance (their objects count from its level).
    assets.Write("templates/outer", R"({"root": )" + Nested(25, instance("inner")) + "}");
    assets.Write("templates/inner", R"({"root": )" + Nested(25) + "}");
    assets.Write("templates/fresh_outer", R"({"root": )" + Nested(25, instance("fresh_inner")) + "}");
    assets.Write("templates/fresh_inner", R"({"root": )" + Nested(25) + "}");
    // 50 levels of the scene, 25 of outer and 25 of inner make 100. The scenes with Limit - 49
    // levels reach 101.
    scene("scenes/pair_fits", Nested(Limit - 50, instance("outer")));
    scene("scenes/pair_loaded_over", Nested(Limit - 49, instance("outer")));
    scene("scenes/pair_fresh_over", Nested(Limit - 49, instance("fresh_outer")));

    const std::string tooDeep =
        ": children[0]: objects nest deeper than " + std::to_string(Limit) + " levels";
    // The order matters. pair_fresh_over is the first to need the fresh templates, so they are
    // read for its instance. pair_fits then loads outer and inner, so that pair_loaded_over finds
    // them loaded and takes the measured way. In the chain, the root of chain_1 stands on level
    // 90, so its twelfth object would be level 101; the error is given at the instance in chain_0.
    const LoadCase cases[] = {
        {"scenes/chain",
         "assets/templates/chain_0.json: " + DeepPath(89) + tooDeep + " (read as a template)"},
        {"scenes/pair_fresh_over", "assets/scenes/pair_fresh_over.json: " + DeepPath(Limit - 49) + tooDeep},
        {"scenes/pair_fits", ""},
        {"scenes/pair_loaded_over", "assets/scenes/pair_loaded_over.json: " + DeepPath(Limit - 49) + tooDeep},
    };
    ExpectLoadOutcomes(cases);
    // Templates named by fields are read while the file naming them is: sixty of them, each 90
    // levels deep and naming the next from its innermost object, are refused at the bound of levels
    // read at once, in the fifth file, before the reader runs out of stack.
    for (int i = 0; i + 1 < ChainLength; ++i) {
        // The link object is the 90th level of its file. Each file alone stays within MaxNesting,
        // so the limit on a single tree cannot stop this chain; only the bound on levels read at
        // once does.
        const std::string link =
            R"({"name": "link", "components": [{"type": "Linker", "spawn": "templates/field_)" +
            std::to_string(i + 1) + R"("}]})";
        assets.Write("templates/field_" + std::to_string(i), R"({"root": )" + Nested(89, link) + "}");
    }
    // Not JSON on purpose: reading as far as this file would change the expected error.
    assets.Write("templates/field_" + std::to_string(ChainLength - 1), "not JSON");
    scene("scenes/field_chain",
          R"({"name": "Start", "components": [{"type": "Linker", "spawn": "templates/field_0"}]})");
    {
        const LogCapture log;
        const AsyncOperation operation = SceneManager::LoadSceneAsync("scenes/field_chain");
        RunFrame(0.0f);
        // The files field_0 to field_3 hold 4 x 90 = 360 levels, the scene's own object adds 1,
        // and 39 objects of field_4 bring that to 400. The next object is the one refused, hence
        // DeepPath(39) and children[0].
        EXPECT_EQ(operation.error(),
                  "SceneManager: cannot load scene \"scenes/field_chain\": assets/templates/field_4.json: " +
                      DeepPath(39) +
                      ": children[0]: the files being read at once, through templates that fields name, nest "
                      "objects deeper than " +
                      std::to_string(SceneManager::MaxLevelsReadAtOnce) + " levels (read as a template)");
    }
    // Too deep where the instance stood, the template itself is sound: loaded on its own, it is whole.
    const Ref<Template> fresh = Resources::Load<Template>("templates/fresh_outer");
    ASSERT_TRUE(fresh);
    // Alone, the two templates come to 25 + 25 = 50 levels. The earlier refusal must not have left
    // a truncated tree or a remembered failure under the name.
    EXPECT_TRUE(At(fresh->root(), "d"));
}

TEST_F(SceneManagerTest, AFailedLoadLeavesTheOldSceneRunning) {
    struct Case {
        const char* path;
        std::string message;
    };
    const std::string prefix = "assets/scenes/errors/";
    // Builds the full message for a scene below scenes/errors from its short name, once as the
    // scene path and once as the file shown: "syntax" gives "scenes/errors/syntax" and
    // "assets/scenes/errors/syntax.json".
    const auto broken = [&prefix](const char* name, const std::string& rest) {
        return "SceneManager: cannot load scene \"scenes/errors/" + std::string(name) + "\": " + prefix +
               name + ".json: " + rest;
    };
    // The place given depends on how far the load came. A refused or absent path has no file
    // position, malformed text gives a line and column, a duplicate member gives its position in
    // the JSON, and later errors give the object's path. With broken_template the file named is
    // the template's, not the scene's.
    const Case cases[] = {
        {"scenes/nowhere",
         "SceneManager: no scene \"scenes/nowhere\" (assets/scenes/nowhere.json does not exist)"},
        {"../scenes/level",
         R"(SceneManager: refused scene path "../scenes/level": ".." leaves the assets root)"},
        {"/scenes/level",
         "SceneManager: refused scene path \"/scenes/level\": absolute paths are refused, names are relative "
         "to "
         "the assets root"},
        {"scenes/errors/nul_template",
         broken(
             "nul_template",
             R"(/Citizen 1: template: refused resource name "templates/citizen.json\0": NUL bytes are refused)")},
        {"scenes/errors/unknown_type",
         broken("unknown_type", "/House 1/Window: Lamp: unknown component type")},
        {"scenes/errors/unknown_field", broken("unknown_field", "/House 1: Probe.lable: unknown field")},
        {"scenes/errors/wrong_value",
         broken("wrong_value", "/House 1: Linker.nested.weight: expected an integer, got \"heavy\"")},
        {"scenes/errors/missing_object",
         broken("missing_object", "/House 1: Linker.object: no object \"Windw\"")},
        {"scenes/errors/missing_component",
         broken("missing_component", "/House 1: Linker.probe: no Probe on \"/House 1/Window\"")},
        {"scenes/errors/missing_resource",
         broken("missing_resource", "/House 1/Window: Linker.spawn: no resource \"templates/window_lite\"")},
        {"scenes/errors/absolute_resource",
         broken("absolute_resource",
                "/House 1: Linker.spawn: refused resource name \"/etc/templates/window\": absolute paths are "
                "refused, names are relative to the assets root")},
        {"scenes/errors/parent_resource",
         broken("parent_resource",
                "/House 1: Linker.spawn: refused resource name \"templates/../../window\": \"..\" leaves the "
                "assets root")},
        {"scenes/errors/unknown_layer", broken("unknown_layer", "/House 1: layer: no layer named \"House\"")},
        {"scenes/errors/unknown_property", broken("unknown_property", "/House 1: colour: unknown property")},
        {"scenes/errors/missing_name",
         broken("missing_name", "/House 1: children[0]: missing member \"name\"")},
        {"scenes/errors/broken_template",
         "SceneManager: cannot load scene \"scenes/errors/broken_template\": assets/templates/broken.json: "
         "/Broken: Linker.nested.weight: expected an integer, got 1.5 (read as a template)"},
        {"scenes/errors/other_kind_template",
         broken("other_kind_template",
                "/List 1: template: resource \"data/level_list\" is a level list, not a template")},
        {"scenes/errors/duplicate_member",
         broken("duplicate_member", "objects[0].components[0].label: duplicate member")},
        {"scenes/errors/syntax",
         broken("syntax",
                "line 4, column 5: syntax error while parsing array - unexpected '{'; expected ']'")},
    };
    // The instance of other_kind_template names it.
    ASSERT_TRUE(Resources::Load<Testing::LevelList>("data/level_list"));
    const Ref<Scene> scene = SceneManager::GetActiveScene();
    const Ref<SceneObject> old = SceneObject::Create("Old");
    old->AddBehaviour<Recorder>("old");
    // Gets Awake, OnEnable and Start of the old recorder out of the way, so that every frame in
    // the loop shows only its Update and LateUpdate.
    RunFrame(0.0f);
    // Taken after the resources above are loaded, so probes that belong to them are not mistaken
    // for leftovers of a failed scene.
    const int live = Probe::Live();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, because the comparison below covers everything recorded in that
        // case's frame.
        Calls().clear();
        const LogCapture log;
        const AsyncOperation operation = SceneManager::LoadSceneAsync(c.path);

        RunFrame(0.0f);

        EXPECT_TRUE(operation.isDone());
        EXPECT_FALSE(operation.succeeded());
        EXPECT_EQ(operation.error(), c.message);
        // The log holds the operation's error word for word, and only once.
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(c.message));
        // Nothing of the file ran or stayed; the old scene went on.
        EXPECT_THAT(Calls(), ElementsAre("old.Update", "old.LateUpdate"));
        EXPECT_EQ(Probe::Live(), live);
        // The same Scene object as before, not a rebuilt one, with its single root and no
        // half-built scene listed beside it.
        EXPECT_TRUE(SceneManager::GetActiveScene() == scene);
        EXPECT_THAT(scene->GetRootObjects(), ElementsAre(old));
        EXPECT_THAT(SceneGraph::LoadedScenes(), ElementsAre(scene));
    }
}

}  // namespace
}  // namespace Engine
