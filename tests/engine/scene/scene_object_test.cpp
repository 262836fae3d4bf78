/*
 * Checks what a new object starts with, how behaviours are found by type on an object, below it,
 * above it and across the loaded scenes, and which misuses fire a check. Results are mostly read
 * back as recorder labels, so an expected order is a plain list of strings. The fixture's tree has
 * one inactive branch, which the lookups pass over unless told otherwise. The last test runs a
 * table of broken calls and resets the engine before each, so that none depends on what another
 * left behind.
 */
#include "engine/scene/scene_object.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "tests/engine/scene/recorder.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Recorder;

// Differs from Recorder only in its type, which gives the lookups a derived class to tell from its
// base.
class Special final : public Recorder {
  public:
    using Recorder::Recorder;
};

// Attached to nothing in these tests, so a lookup for it must come back empty.
class Unrelated final : public Behaviour {};

// Keeps the order of the list, which is what the tests compare. T needs a label, and no entry may
// be empty, since each is used without a test.
template <class T>
std::vector<std::string> Labels(const std::vector<Ref<T>>& behaviours) {
    std::vector<std::string> labels;
    labels.reserve(behaviours.size());
    for (const Ref<T>& behaviour : behaviours) {
        labels.push_back(behaviour->label);
    }
    return labels;
}

TEST(SceneObject, StartsActiveUntaggedOnLayerZeroInTheActiveScene) {
    const Ref<SceneObject> first = SceneObject::Create("First");
    const Ref<SceneObject> second = SceneObject::Create("Second");
    const Ref<SceneObject> child = SceneObject::Create("Child", first->transform());

    EXPECT_EQ(first->name(), "First");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(first->layer(), 0);
    EXPECT_EQ(first->tag(), "Untagged");
    EXPECT_TRUE(first->CompareTag("Untagged"));
    EXPECT_TRUE(first->scene() == SceneGraph::ActiveScene());
    EXPECT_TRUE(child->scene() == first->scene());
    // Child has a parent, so it is not listed; the two roots stand in the order they were created.
    EXPECT_THAT(first->scene()->GetRootObjects(), ElementsAre(first, second));
    EXPECT_TRUE(child->transform()->parent() == first->transform());
    EXPECT_TRUE(child->transform()->sceneObject() == child);
    // Without a TransformKind the object gets a plain transform, so the cast yields an empty
    // reference.
    EXPECT_FALSE(DynamicRefCast<RectTransform>(first->transform()));
}

TEST(SceneObject, KeepsLayerTagNameAndTransformKind) {
    const Ref<SceneObject> object = SceneObject::Create("Panel", {}, TransformKind::Rect);
    // Attached before the rename, so the check on its name below shows that a behaviour follows
    // its object's name instead of keeping the one it started with.
    const Ref<Recorder> recorder = object->AddBehaviour<Recorder>("r");
    // The highest layer allowed; the last test expects a check to fire one above it.
    object->SetLayer(31);
    object->SetTag("Player");
    object->SetName("Renamed");

    EXPECT_EQ(object->layer(), 31);
    EXPECT_TRUE(object->CompareTag("Player"));
    EXPECT_FALSE(object->CompareTag("Untagged"));
    EXPECT_EQ(object->transform()->name(), "Renamed");
    EXPECT_EQ(recorder->name(), "Renamed");
    EXPECT_TRUE(DynamicRefCast<RectTransform>(object->transform()));
}

TEST(SceneObject, GetBehaviourMatchesByDynamicTypeInAttachOrder) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    object->AddBehaviour<Recorder>("plain");
    const Ref<Special> special = object->AddBehaviour<Special>("special");
    object->AddBehaviour<Special>("second special");

    // All three behaviours are Recorders, the two Specials by inheritance, so the first one
    // attached is returned.
    EXPECT_EQ(object->GetBehaviour<Recorder>()->label, "plain");
    EXPECT_TRUE(object->GetBehaviour<Special>() == special);
    // Any behaviour matches the base class, so this finds one although nothing was added as a
    // plain Behaviour.
    EXPECT_TRUE(object->GetBehaviour<Behaviour>());
    EXPECT_FALSE(object->GetBehaviour<Unrelated>());
    EXPECT_THAT(Labels(object->GetBehaviours<Recorder>()), ElementsAre("plain", "special", "second special"));
    EXPECT_THAT(Labels(object->GetBehaviours<Special>()), ElementsAre("special", "second special"));
}

// Root(a) -> [First(b) -> [Deep(c)], Off(d, inactive) -> [UnderOff(e)], Last(f)]
class HierarchyTest : public ::testing::Test {
  protected:
    // Off is switched off last, when UnderOff is already in place. UnderOff is thus inactive only
    // through its parent, never by its own flag.
    HierarchyTest() {
        root_ = Make("Root", "a", {});
        first_ = Make("First", "b", root_);
        deep_ = Make("Deep", "c", first_);
        off_ = Make("Off", "d", root_);
        underOff_ = Make("UnderOff", "e", off_);
        last_ = Make("Last", "f", root_);
        off_->SetActive(false);
    }

    static Ref<SceneObject> Make(const char* name, const char* label, const Ref<SceneObject>& parent) {
        // With no parent the object becomes a root of the active scene. The test also keeps an
        // empty parent from being used.
        Ref<SceneObject> object = SceneObject::Create(name, parent ? parent->transform() : Ref<Transform>());
        object->AddBehaviour<Recorder>(label);
        return object;
    }

    Ref<SceneObject> root_, first_, deep_, off_, underOff_, last_;
};

TEST_F(HierarchyTest, BehavioursInChildrenGoDepthFirstAndSkipInactiveSubtrees) {
    // Skipping Off skips its whole branch: "e" is missing along with "d", although UnderOff itself
    // was never switched off.
    EXPECT_THAT(Labels(root_->GetBehavioursInChildren<Recorder>()), ElementsAre("a", "b", "c", "f"));
    EXPECT_THAT(Labels(root_->GetBehavioursInChildren<Recorder>(true)),
                ElementsAre("a", "b", "c", "d", "e", "f"));
    // The object the search starts from is held to the same rule, so one under an inactive parent
    // finds nothing, not even its own recorder.
    EXPECT_THAT(underOff_->GetBehavioursInChildren<Recorder>(), IsEmpty());
    // The search begins with the object itself, so "b" comes before the child's "c".
    EXPECT_EQ(first_->GetBehaviourInChildren<Recorder>()->label, "b");
    EXPECT_FALSE(off_->GetBehaviourInChildren<Recorder>());
}

TEST_F(HierarchyTest, BehaviourInParentLooksAtSelfThenAncestors) {
    deep_->AddBehaviour<Special>("deep special");
    root_->AddBehaviour<Special>("root special");

    EXPECT_EQ(deep_->GetBehaviourInParent<Recorder>()->label, "c");
    EXPECT_EQ(deep_->GetBehaviourInParent<Special>()->label, "deep special");
    // First has only a plain Recorder, so the search goes on up to Root.
    EXPECT_EQ(first_->GetBehaviourInParent<Special>()->label, "root special");
    // Inactive objects are passed over unless asked for.
    EXPECT_EQ(underOff_->GetBehaviourInParent<Recorder>()->label, "a");
    // With true the search stops at UnderOff itself. Without it both UnderOff and Off are passed
    // over, which is why the line above ends at Root's "a".
    EXPECT_EQ(underOff_->GetBehaviourInParent<Recorder>(true)->label, "e");
    EXPECT_FALSE(first_->GetBehaviourInParent<Unrelated>());
}

TEST_F(HierarchyTest, FindsCoverActiveObjectsOfEveryLoadedSceneInOrder) {
    const Ref<SceneObject> secondRoot = Make("Second", "g", {});
    const Ref<SceneObject> kept = Make("Kept", "k", {});
    // Kept is created before Third, yet "k" comes last below, because the kept scene is searched
    // after the active one.
    DontDestroyOnLoad(kept);
    const Ref<SceneObject> third = Make("Third", "h", {});
    // "h" is still expected below: the searches go by whether the object is active, not by whether
    // the behaviour is enabled.
    third->GetBehaviour<Recorder>()->SetEnabled(false);

    EXPECT_THAT(Labels(FindAllActive<Recorder>()), ElementsAre("a", "b", "c", "f", "g", "h", "k"));
    EXPECT_EQ(FindFirstActive<Recorder>()->label, "a");
    EXPECT_FALSE(FindFirstActive<Special>());

    // Takes "a", "b", "c" and "f" out of the search at once, which leaves "g" as the first.
    root_->SetActive(false);
    EXPECT_EQ(FindFirstActive<Recorder>()->label, "g");
    // Objects whose destruction has begun are no longer found.
    third->GetBehaviour<Recorder>()->hook = [](std::string_view callback) {
        if (callback == "OnDestroy") {
            // Runs inside Third's own OnDestroy, where "h" must already be missing from the
            // search.
            EXPECT_THAT(Labels(FindAllActive<Recorder>()), ElementsAre("g", "k"));
        }
    };
    third->GetBehaviour<Recorder>()->SetEnabled(true);
    Destroy(third);
    RunFrame(0.0f);
    EXPECT_THAT(Labels(FindAllActive<Recorder>()), ElementsAre("g", "k"));
}

TEST_F(HierarchyTest, KeepingAcrossLoadsMovesTheRootToTheKeptScene) {
    DontDestroyOnLoad(root_);

    EXPECT_TRUE(root_->scene() == SceneGraph::KeptScene());
    EXPECT_TRUE(deep_->scene() == SceneGraph::KeptScene());
    // Root was the only root in the active scene, so moving it leaves none; its descendants go
    // along without being counted.
    EXPECT_EQ(SceneGraph::ActiveScene()->rootCount(), 0);
    EXPECT_TRUE(deep_->activeInHierarchy());
}

/// A routine that waits forever.
Routine Forever() {
    while (true) {
        // Gives control back each time round. It is also what makes the function a coroutine, so
        // calling it doesn't loop on the spot.
        co_await NextFrame();
    }
}

TEST(SceneObject, BrokenPreconditionsOfTheObjectModelFireTheirCheck) {
    // The cases break rules on purpose and expect a check to throw, so they prove nothing in a
    // build that has no checks.
    ZELTO_SKIP_WITHOUT_CHECKS();
    using Object = const Ref<SceneObject>&;
    // Each case gets the same three objects and breaks one rule with those it needs.
    struct Case {
        const char* name;
        std::function<void(const Ref<SceneObject>& live, const Ref<SceneObject>& child,
                           const Ref<SceneObject>& dead)>
            call;
    };
    const Case cases[] = {
        {"adding a behaviour to a destroyed object",
         [](Object /*live*/, Object /*child*/, Object dead) { dead.Get()->AddBehaviour<Recorder>("late"); }},
        {"activating a destroyed object",
         [](Object /*live*/, Object /*child*/, Object dead) { dead.Get()->SetActive(false); }},
        {"creating under a destroyed parent",
         [](Object /*live*/, Object /*child*/, Object dead) {
             (void)SceneObject::Create("Orphan", dead.Get()->transform());
         }},
        {"a layer past 31",
         [](Object live, Object /*child*/, Object /*dead*/) { live->SetLayer(SceneObject::LayerCount); }},
        {"moving an object under its own child",
         [](Object live, Object child, Object /*dead*/) {
             // Child is already under live, so this move would close the tree into a loop.
             live->transform()->SetParent(child->transform());
         }},
        {"moving an object under itself",
         [](Object live, Object /*child*/, Object /*dead*/) {
             // The shortest such loop, with no other object in between.
             live->transform()->SetParent(live->transform());
         }},
        {"a child index past the last",
         [](Object live, Object /*child*/, Object /*dead*/) { (void)live->transform()->GetChild(1); }},
        {"keeping a child across loads",
         [](Object /*live*/, Object child, Object /*dead*/) { DontDestroyOnLoad(child); }},
        {"a routine on an inactive object",
         [](Object live, Object /*child*/, Object /*dead*/) {
             // Live starts out active, so it has to be switched off first for StartRoutine to meet
             // an inactive object.
             live->SetActive(false);
             (void)live->GetBehaviour<Recorder>()->StartRoutine(Forever());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before stopped at a throw and may have left its objects changed, such as a live
        // object switched off, so each case starts afresh.
        ResetForTests();
        const Ref<SceneObject> live = SceneObject::Create("Live");
        // Needed by the routine case, which looks up this recorder to start its routine.
        live->AddBehaviour<Recorder>("live");
        // The only child, at index 0, so GetChild(1) asks for exactly one past the last.
        const Ref<SceneObject> child = SceneObject::Create("Child", live->transform());
        const Ref<SceneObject> dead = SceneObject::Create("Dead");
        Destroy(dead);
        // The destruction asked for above has to be carried out before the case runs, or "dead"
        // would still be a live object.
        RunFrame(0.0f);

        // Expects the exception type of a failed check, so a throw of some unrelated type does not
        // pass.
        EXPECT_THROW(c.call(live, child, dead), Zelto::TestSupport::AssertionFailure);
    }
}

}  // namespace
}  // namespace Engine
