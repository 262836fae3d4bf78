/*
 * Checks helpers that act on a scene object and its descendants, or on one component of an object.
 * Each test builds a small tree of objects, applies a helper to its root and looks at the nodes
 * afterwards. Inactive branches are included on purpose, because the helpers treat them
 * differently: setting layers and collecting components reach them, disabling buttons does not.
 * Component removal waits for the end of the frame, so that test has to run a frame before the
 * reference becomes empty.
 */
#include "lib/extensions/scene_object_extensions.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "lib/extensions/mono_extensions.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoLib {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using ::testing::ElementsAre;

class Tagged : public Engine::Behaviour {
  public:
    std::string label;
};
// Lets a search for Tagged show that derived behaviours are found as well.
class OtherTagged final : public Tagged {};

/// Adds a T labelled `label` to the object.
template <class T = Tagged>
void Tag(const Ref<SceneObject>& object, const char* label) {
    object->AddBehaviour<T>()->label = label;
}

Ref<SceneObject> Child(const Ref<SceneObject>& parent, const char* name) {
    return SceneObject::Create(name, parent->transform());
}

std::vector<std::string> Labels(const std::vector<Ref<Tagged>>& found) {
    std::vector<std::string> labels;
    for (const Ref<Tagged>& tagged : found) {
        labels.push_back(tagged->label);
    }
    return labels;
}

TEST(SceneObjectExtensions, SetsTheLayerOfTheWholeSubtreeInactiveObjectsIncluded) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> child = Child(root, "Child");
    const Ref<SceneObject> grandchild = Child(child, "Grandchild");
    const Ref<SceneObject> hidden = Child(root, "Hidden");
    hidden->SetActive(false);
    // Active itself but under an inactive parent, so a walk that stops at inactive objects would
    // miss it.
    const Ref<SceneObject> underHidden = Child(hidden, "Under hidden");
    SceneObjectExtensions::ZelSetLayerApplyToChildren(root, 9);
    for (const Ref<SceneObject>& object : {root, child, grandchild, hidden, underHidden}) {
        EXPECT_EQ(object->layer(), 9) << object->name();
    }
}

TEST(SceneObjectExtensions, ComponentsInChildrenOnlyGoBreadthFirst) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    Tag(root, "root");
    const Ref<SceneObject> a = Child(root, "A");
    const Ref<SceneObject> b = Child(root, "B");
    const Ref<SceneObject> a1 = Child(a, "A1");
    // The grandchild is tagged before its parent, so the expected order can only come from the
    // tree, not from the order of adding.
    Tag(a1, "a1");
    Tag(a, "a");
    Tag(a, "a second");
    b->SetActive(false);
    Tag<OtherTagged>(b, "b");
    Tag(Child(b, "B1"), "b1");
    // The root's own component is left out, and each object gives at most one, its first: "a
    // second" is missing. Both children come before the grandchildren, and the inactive B is
    // searched together with what lies under it.
    EXPECT_THAT(Labels(SceneObjectExtensions::ZelGetComponentsInChildOnly<Tagged>(root)),
                ElementsAre("a", "b", "a1", "b1"));

    const Ref<SceneObject> alone = SceneObject::Create("Alone");
    alone->AddBehaviour<Tagged>();
    EXPECT_TRUE(SceneObjectExtensions::ZelGetComponentsInChildOnly<Tagged>(alone).empty());
}

TEST(SceneObjectExtensions, DisablesTheButtonsOfActiveObjectsOnly) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<Engine::Button> own = root->AddBehaviour<Engine::Button>();
    const Ref<SceneObject> panel = Child(root, "Panel");
    const Ref<Engine::Button> nested = Child(panel, "Close")->AddBehaviour<Engine::Button>();
    const Ref<SceneObject> hidden = Child(root, "Hidden");
    const Ref<Engine::Button> onHidden = hidden->AddBehaviour<Engine::Button>();
    const Ref<Engine::Button> underHidden = Child(hidden, "Under hidden")->AddBehaviour<Engine::Button>();
    hidden->SetActive(false);
    int clicks = 0;
    // Counts clicks that get through, to show that a disabled button ignores Click().
    nested->onClick().AddListener([&clicks] { ++clicks; });

    SceneObjectExtensions::ZelDisableChildButtons(root);
    // Despite the helper's name, the button on the root itself is disabled too.
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(nested->enabled());
    EXPECT_TRUE(onHidden->enabled());
    EXPECT_TRUE(underHidden->enabled());
    nested->Click();
    EXPECT_EQ(clicks, 0);
    // Only the button component is switched off. Its object stays active.
    EXPECT_TRUE(nested->sceneObject()->activeInHierarchy());
}

TEST(SceneObjectExtensions, AddComponentOnceAndRemoveComponent) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<Tagged> first = SceneObjectExtensions::ZelAddComponentOnce<Tagged>(object);
    // The second call returns the component that is already there instead of adding another.
    EXPECT_EQ(SceneObjectExtensions::ZelAddComponentOnce<Tagged>(object), first);
    EXPECT_EQ(object->GetBehaviours<Tagged>().size(), 1u);

    MonoExtensions::RemoveComponent<Tagged>(first);
    // Removed at the end of the frame.
    EXPECT_TRUE(first);
    Engine::RunFrame(0.0f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(object);
    // No Tagged is left on the object by now. The call has to pass without throwing, as an
    // exception would fail the test.
    SceneObjectExtensions::RemoveComponent<Tagged>(object);
}

TEST(SceneObjectExtensions, RectTransformOfAScreenObject) {
    const Ref<SceneObject> panel = SceneObject::Create("Panel", {}, Engine::TransformKind::Rect);
    const Ref<Engine::RectTransform> rect = SceneObjectExtensions::ZelRectTransform(panel);
    // Converted to the base type for the comparison: the result is the panel's own transform, not
    // a new one.
    EXPECT_EQ(Ref<Engine::Transform>(rect), panel->transform());
    const Ref<Tagged> behaviour = panel->AddBehaviour<Tagged>();
    EXPECT_EQ(MonoExtensions::ZelRectTransform(behaviour), rect);
#ifndef NDEBUG
    // A plain object has no RectTransform, which trips an assertion that surfaces here as an
    // exception. Assertions exist only in builds without NDEBUG, hence the condition.
    EXPECT_THROW((void)SceneObjectExtensions::ZelRectTransform(SceneObject::Create("Plain")),
                 Zelto::TestSupport::AssertionFailure);
#endif
}

}  // namespace
}  // namespace ZeltoLib
