/*
 * Checks how Instantiate copies templates and scene objects: which references move into the copy,
 * when its behaviours wake, and what pose it ends up with. The fixture loads a template whose
 * Linkers point at each other, and the tests compare fields of the copy with the callback lines
 * that Probe and Linker write to Calls(). That list is shared by every behaviour, so tests empty
 * it just before the step whose callbacks they want to see. Where a test needs Start or Update, or
 * lets a Destroy take effect, it runs a frame by hand.
 */
#include "engine/scene/instantiate.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Linker;
using Testing::Probe;

::testing::AssertionResult Near(Vector3 got, Vector3 expected) {
    // Each axis is compared on its own with an absolute tolerance, and a NaN fails because its
    // comparison is false.
    if (std::abs(got.x - expected.x) < 1e-4f && std::abs(got.y - expected.y) < 1e-4f &&
        std::abs(got.z - expected.z) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(got) << ", expected " << ::testing::PrintToString(expected);
}

::testing::AssertionResult SameRotation(Quaternion got, Quaternion expected) {
    const float angle = Quaternion::Angle(got, expected);
    // Compares the angle between the two rotations, not their components, so rounding from chained
    // turns is accepted up to a hundredth of a degree.
    if (angle < 0.01f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(got) << ", " << angle << " degrees away";
}

// Gives an empty Ref when Find has no match, so a test that goes on to use the child needs it to
// exist. The object passed in must not be empty.
Ref<SceneObject> Child(const Ref<SceneObject>& object, const char* name) {
    const Ref<Transform> child = object->transform()->Find(name);
    return child ? child->sceneObject() : Ref<SceneObject>();
}

class InstantiateTest : public ::testing::Test {
  protected:
    InstantiateTest() {
        // The types and the assets root are in place before the load, because the template file
        // names its behaviours by registered name and is looked up under that root.
        TypeRegistry::Install(&Testing::RegisterProbeTypes);
        Resources::SetRoot(Testing::FixtureAssets());
        citizen_ = Resources::Load<Template>("templates/citizen");
    }

    // Shared by the copies a test makes. The placement test replaces it after each of its own
    // resets.
    Ref<Template> citizen_;
};

TEST_F(InstantiateTest, RemapsReferencesIntoTheCopyAndKeepsTheOthers) {
    // Ends the test here if the template did not load, before anything dereferences it.
    ASSERT_TRUE(citizen_);
    const Ref<SceneObject> copy = Instantiate(citizen_);

    const Ref<SceneObject> model = Child(copy, "Model");
    const Ref<SceneObject> hand = Child(model, "Hand");
    // The copy's root and its Hand each carry a Linker, so references can be checked going down
    // the tree, up the tree and back to their own holder.
    const Ref<Linker> linker = copy->GetBehaviour<Linker>();
    const Ref<Linker> handLinker = hand->GetBehaviour<Linker>();
    ASSERT_TRUE(linker && handLinker);
    EXPECT_TRUE(linker->object == model);
    EXPECT_TRUE(linker->transform == hand->transform());
    EXPECT_TRUE(linker->probe == model->GetBehaviour<Probe>());
    EXPECT_TRUE(linker->peer == handLinker);
    // Elements of a vector are remapped one by one with their order kept. The second points at the
    // root, which shows that the top of the tree counts as inside it.
    EXPECT_THAT(linker->points, ElementsAre(model->transform(), copy->transform()));
    // The reference sits in a record inside the behaviour, so remapping has to descend into nested
    // reflected fields, while the plain weight beside it is copied as a value.
    EXPECT_TRUE(linker->nested.target == hand);
    EXPECT_EQ(linker->nested.weight, 4);
    // The two Linkers refer to each other, so whichever is filled in first must name one that is
    // not filled in yet. The next check is the shortest loop, a Linker whose probe is itself.
    EXPECT_TRUE(handLinker->peer == linker);
    EXPECT_TRUE(handLinker->probe == handLinker);
    // A resource is outside every tree: the copy shares it.
    EXPECT_TRUE(linker->spawn == Resources::Load<Template>("templates/newspaper"));
    // Two empty references would also compare equal above, so this makes sure there is a resource
    // to share.
    EXPECT_TRUE(linker->spawn);

    // The template keeps pointing into itself.
    const Ref<Linker> stored = citizen_->root()->GetBehaviour<Linker>();
    EXPECT_TRUE(stored->object == Child(citizen_->root(), "Model"));
    // The stored tree belongs to no scene, which is why its behaviours stay out of Calls().
    EXPECT_FALSE(stored->object->scene());
}

TEST_F(InstantiateTest, WakesTheWholeCopyInSceneOrderBeforeItReturns) {
    const Ref<SceneObject> copy = Instantiate(citizen_);

    // Each Linker's Awake already sees its probe inside the copy, in the scene.
    EXPECT_THAT(Calls(),
                ElementsAre("citizen.Awake", "citizen.OnEnable", "linker.Awake",
                            "linker sees model in the scene", "linker.OnEnable", "model.Awake",
                            "model.OnEnable", "hand.Awake", "hand sees hand in the scene", "hand.OnEnable"));
    EXPECT_TRUE(copy->scene() == SceneManager::GetActiveScene());
    EXPECT_EQ(copy->name(), "Citizen");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->tag(), "Player");

    // The inactive part wakes at its first activation, and the template never does.
    Calls().clear();
    // Hidden is missing from the list above because it was inactive when the copy was made.
    Child(copy, "Hidden")->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("hidden.Awake", "hidden.OnEnable"));
    Calls().clear();
    RunFrame(0.02f);
    // Every Start runs before the first Update, and hidden joins the same frame because it was
    // activated before that frame began.
    EXPECT_THAT(Calls(), ElementsAre("citizen.Start", "linker.Start", "model.Start", "hand.Start",
                                     "hidden.Start", "citizen.Update", "linker.Update", "model.Update",
                                     "hand.Update", "hidden.Update"));
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopy) {
    const Ref<SceneObject> original = SceneObject::Create("Original");
    original->AddBehaviour<Probe>("original");
    // Adding the Probe to an active object has already woken it, and deactivating it logs
    // OnDisable. Both lines are dropped by the clear below, so only the copy can fill the list
    // again.
    original->SetActive(false);
    Calls().clear();

    const Ref<SceneObject> copy = Instantiate(original);

    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(copy->activeSelf());
    copy->SetActive(true);
    // The original had its Awake long before, yet the copy gets one of its own: having been woken
    // is not part of what is copied.
    EXPECT_THAT(Calls(), ElementsAre("original.Awake", "original.OnEnable"));
    EXPECT_FALSE(original->activeSelf());
}

TEST_F(InstantiateTest, CopiesAnObjectOfTheSceneAsItIsNow) {
    const Ref<SceneObject> street = SceneObject::Create("Street");
    // This Linker is never given a label, so its line in the last check starts with the dot:
    // ".Update".
    const Ref<Linker> outside = street->AddBehaviour<Linker>();
    const Ref<SceneObject> view = SceneObject::Create("View");
    const Ref<Linker> linker = view->AddBehaviour<Linker>();
    const Ref<SceneObject> part = SceneObject::Create("Part", view->transform());
    const Ref<Probe> partProbe = part->AddBehaviour<Probe>("part");
    // The probe woke when it was added, so only its enabled flag is off. The copy takes over that
    // flag, gets Awake and no OnEnable, and stays out of the later Update lines.
    partProbe->SetEnabled(false);
    // Street lies outside the copied tree and Part inside it, so the fields mix references that
    // must stay with references that must move.
    linker->object = street;
    linker->transform = part->transform();
    linker->probe = partProbe;
    linker->peer = outside;
    linker->points = {street->transform(), part->transform(), view->transform()};
    // Lets the originals have their Start now, so that the frame at the end shows a Start for the
    // copy alone.
    RunFrame(0.02f);
    // Changed after the object woke and ran, so a copy taken from any earlier state would carry
    // the wrong label.
    linker->label = "changed";
    Calls().clear();

    const Ref<SceneObject> copy = Instantiate(view);

    const Ref<Linker> copied = copy->GetBehaviour<Linker>();
    const Ref<SceneObject> copiedPart = Child(copy, "Part");
    EXPECT_EQ(copied->label, "changed");
    EXPECT_TRUE(copied->object == street);
    EXPECT_TRUE(copied->transform == copiedPart->transform());
    EXPECT_TRUE(copied->probe == copiedPart->GetBehaviour<Probe>());
    EXPECT_TRUE(copied->peer == outside);
    EXPECT_THAT(copied->points, ElementsAre(street->transform(), copiedPart->transform(), copy->transform()));
    EXPECT_FALSE(copied->probe->enabled());
    EXPECT_THAT(Calls(), ElementsAre("changed.Awake", "changed sees part in the scene", "changed.OnEnable",
                                     "part.Awake"));
    // The original keeps its own references and keeps running beside the copy.
    EXPECT_TRUE(linker->transform == part->transform());
    Calls().clear();
    RunFrame(0.02f);
    // Street's Linker updates first, then the original view, then its copy, which was added last.
    // The last two share one label, hence the repeated line.
    EXPECT_THAT(Calls(), ElementsAre("changed.Start", ".Update", "changed.Update", "changed.Update"));
}

TEST_F(InstantiateTest, PlacesTheCopyAndWakesItThere) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    const Quaternion tilted = Quaternion::Euler(0, 0, 30);
    struct Case {
        const char* name;
        std::function<Ref<SceneObject>(const Ref<Transform>& parent)> make;
        bool underParent;
        // World position and rotation are expected here, but the scale is the local one, because
        // that is what shows whether the parent's scale was divided out.
        Vector3 position;
        Quaternion rotation;
        Vector3 localScale;
    };
    // The template's root sits at (1, 2, 3), turned 90 degrees about y, scaled 2; the parent at
    // (10, 0, 0), turned 90 degrees about y, scaled 2, maps a local (1, 2, 3) to (16, 4, -2).
    const Case cases[] = {
        {"its own pose",
         [this](const Ref<Transform>&) { return Instantiate(citizen_); },
         false,
         {1, 2, 3},
         turned,
         {2, 2, 2}},
        {"a given pose",
         [this, tilted](const Ref<Transform>&) {
             // The pose replaces the template's position and rotation, while the root's scale of 2
             // stays.
             return Instantiate(citizen_, {5, 0, 0}, tilted);
         },
         false,
         {5, 0, 0},
         tilted,
         {2, 2, 2}},
        {"under a parent, keeping the local pose",
         [this](const Ref<Transform>& parent) { return Instantiate(citizen_, parent); },
         true,
         {16, 4, -2},
         turned * turned,
         {2, 2, 2}},
        {"under a parent, keeping the world pose",
         [this](const Ref<Transform>& parent) { return Instantiate(citizen_, parent, true); },
         true,
         {1, 2, 3},
         turned,
         {1, 1, 1}},
        {"under a parent at a given pose",
         [this, tilted](const Ref<Transform>& parent) {
             // The pose is in world space even though a parent is given: the copy ends at (5, 0,
             // 0), not at that point carried through the parent.
             return Instantiate(citizen_, {5, 0, 0}, tilted, parent);
         },
         true,
         {5, 0, 0},
         tilted,
         {2, 2, 2}},
        {"a copy of a child of the scene, at its world pose",
         [](const Ref<Transform>& parent) { return Instantiate(parent->GetChild(0)->sceneObject()); },
         false,
         {10, 0, -2},
         turned,
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset engine and then repeats the constructor's setup in the
        // same order, so root counts and sibling indices do not carry over from the case before.
        ResetForTests();
        TypeRegistry::Install(&Testing::RegisterProbeTypes);
        Resources::SetRoot(Testing::FixtureAssets());
        citizen_ = Resources::Load<Template>("templates/citizen");
        const Ref<SceneObject> parent = SceneObject::Create("Parent");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalRotation(turned);
        parent->transform()->SetLocalScale({2, 2, 2});
        const Ref<SceneObject> first = SceneObject::Create("First", parent->transform());
        // The parent doubles (1, 0, 0) to (2, 0, 0), turns it to (0, 0, -2) and adds its own
        // position, which gives the world position (10, 0, -2) expected in the last case.
        first->transform()->SetLocalPosition({1, 0, 0});
        first->AddBehaviour<Probe>("first");
        Vector3 seenAtAwake;
        // Set only after "first" was added and woke, so the value can come only from the copy. The
        // label filter skips probes deeper in the citizen, whose positions differ from the root's.
        Probe::AwakeHook() = [&seenAtAwake](Probe& probe) {
            if (probe.label == "citizen" || probe.label == "first") {
                seenAtAwake = probe.transform()->position();
            }
        };

        const Ref<SceneObject> copy = c.make(parent->transform());

        const Ref<Transform> transform = copy->transform();
        EXPECT_TRUE(Near(transform->position(), c.position));
        // For the copy that keeps its local pose, the parent's quarter turn and the template's own
        // add up to a half turn about y.
        EXPECT_TRUE(SameRotation(transform->rotation(), c.rotation));
        // Keeping the world pose under a parent of scale 2 turns the template's scale of 2 into a
        // local 1. The copy of First also has 1, since it keeps its local scale and not the
        // doubled one it shows under the parent.
        EXPECT_TRUE(Near(transform->localScale(), c.localScale));
        // The position was recorded inside Awake, so a copy that woke first and was moved
        // afterwards would fail here.
        EXPECT_TRUE(Near(seenAtAwake, c.position));
        if (c.underParent) {
            EXPECT_TRUE(transform->parent() == parent->transform());
            // First already holds index 0, so the copy is appended after it.
            EXPECT_EQ(transform->GetSiblingIndex(), 1);
        } else {
            EXPECT_FALSE(transform->parent());
            EXPECT_EQ(transform->GetSiblingIndex(), SceneManager::GetActiveScene()->rootCount() - 1);
        }
        // The hook refers to a local of this loop pass, so it is removed before that local goes
        // away.
        Probe::AwakeHook() = nullptr;
    }
}

TEST_F(InstantiateTest, ARectangleCopyIsLaidOutInItsNewParent) {
    const Ref<Template> panel = Resources::Load<Template>("templates/panel");
    ASSERT_TRUE(panel);
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas", {}, TransformKind::Rect);
    const Ref<RectTransform> canvasRect = DynamicRefCast<RectTransform>(canvas->transform());
    // The size is set before the copy is made, and nothing is written to the copy afterwards, so
    // its layout must come from the parent it was given.
    canvasRect->SetSizeDelta({540, 960});

    const Ref<SceneObject> copy = Instantiate(panel, canvas->transform());

    const Ref<RectTransform> rect = DynamicRefCast<RectTransform>(copy->transform());
    const Ref<RectTransform> button = DynamicRefCast<RectTransform>(Child(copy, "Button")->transform());
    ASSERT_TRUE(rect && button);
    // The panel comes out 20 smaller than the canvas on each axis: 540 - 20 by 960 - 20.
    EXPECT_EQ(rect->rect().size(), Vector2(520, 940));
    EXPECT_EQ(button->anchorMin(), Vector2(1, 0));
    EXPECT_EQ(button->pivot(), Vector2(1, 0));
    EXPECT_EQ(button->sizeDelta(), Vector2(80, 30));
    EXPECT_EQ(button->anchoredPosition(), Vector2(-10, 10));
    // The panel's bottom right corner, 10 in from each side, at the z the file gave.
    EXPECT_TRUE(Near(button->localPosition(), {250, -460, 5}));
}

TEST_F(InstantiateTest, ACopyUnderADormantParentStaysAsleep) {
    const Ref<SceneObject> shelf = SceneObject::Create("Shelf");
    shelf->SetActive(false);

    const Ref<SceneObject> copy = Instantiate(citizen_, shelf->transform());

    EXPECT_THAT(Calls(), IsEmpty());
    // The copy's own flag is on. It sleeps only because of the shelf, so activating the shelf is
    // enough to wake it.
    EXPECT_TRUE(copy->activeSelf());
    shelf->SetActive(true);
    EXPECT_THAT(std::vector<std::string>(Calls().begin(), Calls().begin() + 2),
                ElementsAre("citizen.Awake", "citizen.OnEnable"));
}

TEST_F(InstantiateTest, LetsGoOfReferenceLoopsInCopiesThatNeverWoke) {
    // The copy's two Linkers hold each other and one holds itself; never woken, they get no OnDestroy
    // in which to let go.
    const int before = Probe::Live();
    {
        const Ref<SceneObject> shelf = SceneObject::Create("Shelf");
        shelf->SetActive(false);
        const Ref<SceneObject> copy = Instantiate(citizen_, shelf->transform());
        // The five are citizen, linker, model, hand and hidden. A Linker counts too, through its
        // Probe base.
        EXPECT_EQ(Probe::Live(), before + 5);
        Destroy(shelf);
        // The frame lets the Destroy take effect, and the end of the block drops the local Refs,
        // which would otherwise keep objects allocated during the count below.
        RunFrame(0.0f);
    }
    // No OnDestroy was logged, so the count below cannot owe anything to Linker's own clearing of
    // its references.
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(Probe::Live(), before);
}

}  // namespace
}  // namespace Engine
