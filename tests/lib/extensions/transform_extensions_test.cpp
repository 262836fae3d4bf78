/*
 * Runs the TransformExtensions helpers on small scene hierarchies and reads the outcome back from
 * the same objects. Child() hangs new objects under a parent, so a test can look at flags,
 * callbacks, visiting order or world against local values at several depths. For destruction,
 * Watched behaviours write into a vector owned by the test, which makes the order of the engine's
 * callbacks checkable. The setter checks go through one lambda that puts the transform back to
 * known values before it calls the setter under test.
 */
#include "lib/extensions/transform_extensions.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoLib {
namespace {

using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using ::testing::ElementsAre;

// Creates the object directly under the parent's transform. A caller may drop the returned Ref:
// the depth-first test does so for "A1" and "B" and still meets both, since the hierarchy keeps
// them.
Ref<SceneObject> Child(const Ref<SceneObject>& parent, const char* name) {
    return SceneObject::Create(name, parent->transform());
}

TEST(TransformExtensions, DeactivatingChildrenKeepsTheGrandchildrensFlags) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> child = Child(root, "Child");
    const Ref<SceneObject> shown = Child(child, "Shown");
    const Ref<SceneObject> hidden = Child(child, "Hidden");
    // Switched off by its own flag before the round trip, so the end of the test can tell a flag
    // that was kept from one that was overwritten.
    hidden->SetActive(false);
    TransformExtensions::ZelDeactivateChildren(root->transform());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    // activeSelf is the object's own flag, while activeInHierarchy also needs the ancestors on.
    // Here the object's flag is true, but its parent "Child" is off, so the result is false.
    EXPECT_FALSE(shown->activeInHierarchy());
    TransformExtensions::ZelActivateChildren(root->transform());
    EXPECT_TRUE(shown->activeInHierarchy());
    // Activation reaches the direct children and goes no deeper. Had it recursed, this flag would
    // now be true.
    EXPECT_FALSE(hidden->activeSelf());
}

/// Notes when its object stops running and when it is destroyed.
class Watched final : public Engine::Behaviour {
  public:
    // Not owned, and null until Watch() sets it. The callbacks use it without a check, so it must
    // be set before the object is disabled or destroyed, and the vector must live until then.
    std::vector<std::string>* events = nullptr;

  protected:
    // Reads the name while the object is being taken down, so sceneObject() has to work inside
    // both callbacks.
    void OnDisable() override { events->push_back(sceneObject()->name() + " disabled"); }
    void OnDestroy() override { events->push_back(sceneObject()->name() + " destroyed"); }
};

void Watch(const Ref<SceneObject>& object, std::vector<std::string>& events) {
    object->AddBehaviour<Watched>()->events = &events;
}

TEST(TransformExtensions, DestroyingChildrenImmediatelyTakesThemOutAtOnce) {
    std::vector<std::string> events;
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> a = Child(root, "A");
    const Ref<SceneObject> a1 = Child(a, "A1");
    const Ref<SceneObject> b = Child(root, "B");
    // An inactive child must be destroyed as well. It has no Watched, so it adds nothing to the
    // events and is checked through its Ref below.
    b->SetActive(false);
    Watch(a, events);
    Watch(a1, events);

    TransformExtensions::ZelDestroyChildrenImmediate(root->transform());
    // Gone, with their callbacks, before the call returns, grandchildren included.
    EXPECT_EQ(root->transform()->childCount(), 0);
    // The order is part of the check: both objects are disabled before either is destroyed, and
    // within each round the parent comes before its child.
    EXPECT_THAT(events, ElementsAre("A disabled", "A1 disabled", "A destroyed", "A1 destroyed"));
    for (const Ref<SceneObject>& object : {a, a1, b}) {
        // A Ref to a destroyed object tests false, yet Get() still hands out the pointer, which
        // lets the failure message name the object. The message is built only when the check
        // fails.
        EXPECT_FALSE(object) << object.Get()->name();
    }
    EXPECT_FALSE(Engine::FindFirstActive<Watched>());
    // A new child is the only one.
    const Ref<SceneObject> fresh = Child(root, "Fresh");
    EXPECT_EQ(root->transform()->GetChild(0), fresh->transform());

    // Runs a frame to show that nothing was left for later: no callback comes a second time, and
    // the child added after the destruction is not swept away with the old ones.
    Engine::RunFrame(0.0f);
    EXPECT_THAT(events, ElementsAre("A disabled", "A1 disabled", "A destroyed", "A1 destroyed"));
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(root->activeInHierarchy());
}

TEST(TransformExtensions, IteratesTheHierarchyDepthFirstWithoutTheRoot) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> a = Child(root, "A");
    Child(a, "A1");
    // The inner call makes A2 under A, the outer one hangs A2x below it, which gives the third
    // level.
    Child(Child(a, "A2"), "A2x");
    Child(root, "B");
    std::vector<std::string> names;
    TransformExtensions::ZelIterateHierarchyDepthFirst(
        root->transform(), [&names](const Ref<SceneObject>& object) { names.push_back(object->name()); });
    // An object comes before its own children, and its whole subtree before the next sibling. A
    // breadth-first walk would give A, B, A1, A2, A2x instead.
    EXPECT_THAT(names, ElementsAre("A", "A1", "A2", "A2x", "B"));
}

TEST(TransformExtensions, ResetPutsTheObjectAtTheWorldOriginWithLocalRotationAndScale) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    // A moved, turned and scaled parent makes world and local values differ. Setting the local
    // position to zero would leave the child at (5, 0, 0) in the world, not at the origin.
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    const Ref<SceneObject> child = Child(parent, "Child");
    child->transform()->SetLocalPosition({1, 2, 3});
    child->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    child->transform()->SetLocalScale({3, 3, 3});
    TransformExtensions::ZelReset(child->transform());
    const Ref<Transform> t = child->transform();
    // The squared length is compared, so 1e-10 allows a distance of 1e-5.
    EXPECT_NEAR(t->position().SqrMagnitude(), 0.0, 1e-10);
    EXPECT_EQ(t->localRotation(), Quaternion::identity);
    EXPECT_EQ(t->localScale(), Vector3::one);
    // With an identity local rotation the child's world rotation is its parent's, 90 degrees about
    // y, and not the world identity.
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), parent->transform()->rotation()), 0.0, 1e-3);
}

// The calls build on one another: the object keeps the position and rotation that the previous
// step left. It has no parent, so local and world values agree.
TEST(TransformExtensions, MovesRotatesAndScalesTowardsATarget) {
    const Ref<Transform> t = SceneObject::Create("Mover")->transform();
    TransformExtensions::ZelMoveTowards(t, {10, 0, 0}, 4);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
    // A step longer than the remaining 6 units stops on the target and does not overshoot.
    TransformExtensions::ZelMoveTowards(t, {10, 0, 0}, 100);
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
    // Starts from (10, 0, 0), where the last move ended. The target is 3 away along y, so a step
    // of 1 ends at y = 1.
    TransformExtensions::ZelMoveTowardsLocal(t, {10, 3, 0}, 1);
    EXPECT_EQ(t->localPosition(), Vector3(10, 1, 0));

    const Quaternion target = Quaternion::Euler(0, 90, 0);
    TransformExtensions::ZelRotateTowards(t, target, 30);
    // The start is the identity, 90 degrees from the target. A step of 30 leaves 60.
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), target), 60.0, 1e-3);
    TransformExtensions::ZelRotateTowards(t, target, 1000);
    EXPECT_EQ(t->rotation(), target);
    TransformExtensions::ZelRotateTowardsLocal(t, Quaternion::identity, 1000);
    EXPECT_EQ(t->localRotation(), Quaternion::identity);

    // A new object has scale (1, 1, 1), 3 away from the target along z. A step of 2 gives z = 3.
    TransformExtensions::ZelScaleTowardLocal(t, {1, 1, 4}, 2);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 3));
}

TEST(TransformExtensions, SettersReplaceOnlyTheNamedComponents) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    // With the parent at (100, 100, 100), the world position (101, 102, 103) is the local position
    // (1, 2, 3). A local setter that wrote world values would leave local x at -93 instead of 7,
    // so the two families cannot be confused.
    parent->transform()->SetPosition({100, 100, 100});
    const Ref<Transform> t = Child(parent, "Child")->transform();
    // `set` is auto because every lambda has its own type. `read` is a pointer to the getter whose
    // result is compared, so one body serves world position, local position and local scale.
    const auto run = [&t](const char* name, auto set, Vector3 (Transform::*read)() const, Vector3 expected) {
        SCOPED_TRACE(name);
        // Position and scale are written again before the setter runs. Without this a component
        // changed by one case would leak into the next, and the expected values would depend on
        // the order of the cases.
        t->SetPosition({101, 102, 103});
        t->SetLocalScale({1, 2, 3});
        set(t);
        EXPECT_EQ(((*t).*read)(), expected);
    };
    using T = TransformExtensions;
    run("SetX", [](const Ref<Transform>& x) { T::ZelSetX(x, 7); }, &Transform::position, {7, 102, 103});
    run("SetY", [](const Ref<Transform>& x) { T::ZelSetY(x, 7); }, &Transform::position, {101, 7, 103});
    run("SetZ", [](const Ref<Transform>& x) { T::ZelSetZ(x, 7); }, &Transform::position, {101, 102, 7});
    run("SetXY", [](const Ref<Transform>& x) { T::ZelSetXY(x, 7, 8); }, &Transform::position, {7, 8, 103});
    run("SetXY 2-vector", [](const Ref<Transform>& x) { T::ZelSetXY(x, Engine::Vector2(7, 8)); },
        &Transform::position, {7, 8, 103});
    // The second value belongs to z here: 8 lands in the third component and y stays 102.
    run("SetXZ", [](const Ref<Transform>& x) { T::ZelSetXZ(x, 7, 8); }, &Transform::position, {7, 102, 8});
    run("SetYZ", [](const Ref<Transform>& x) { T::ZelSetYZ(x, 7, 8); }, &Transform::position, {101, 7, 8});
    // From here on the untouched components are the local 1, 2 and 3, not 101, 102 and 103.
    run("SetLocalX", [](const Ref<Transform>& x) { T::ZelSetLocalX(x, 7); }, &Transform::localPosition,
        {7, 2, 3});
    run("SetLocalY", [](const Ref<Transform>& x) { T::ZelSetLocalY(x, 7); }, &Transform::localPosition,
        {1, 7, 3});
    run("SetLocalZ", [](const Ref<Transform>& x) { T::ZelSetLocalZ(x, 7); }, &Transform::localPosition,
        {1, 2, 7});
    run("SetLocalXY", [](const Ref<Transform>& x) { T::ZelSetLocalXY(x, 7, 8); }, &Transform::localPosition,
        {7, 8, 3});
    run("SetLocalXZ", [](const Ref<Transform>& x) { T::ZelSetLocalXZ(x, 7, 8); }, &Transform::localPosition,
        {7, 2, 8});
    run("SetLocalYZ", [](const Ref<Transform>& x) { T::ZelSetLocalYZ(x, 7, 8); }, &Transform::localPosition,
        {1, 7, 8});
    // Scale starts at (1, 2, 3) as well, so the expected vectors match those of the local
    // position. The getter is what tells the two apart.
    run("SetLocalScaleX", [](const Ref<Transform>& x) { T::ZelSetLocalScaleX(x, 7); }, &Transform::localScale,
        {7, 2, 3});
    run("SetLocalScaleY", [](const Ref<Transform>& x) { T::ZelSetLocalScaleY(x, 7); }, &Transform::localScale,
        {1, 7, 3});
    run("SetLocalScaleZ", [](const Ref<Transform>& x) { T::ZelSetLocalScaleZ(x, 7); }, &Transform::localScale,
        {1, 2, 7});
    run("SetLocalScaleXY", [](const Ref<Transform>& x) { T::ZelSetLocalScaleXY(x, 7, 8); },
        &Transform::localScale, {7, 8, 3});
    run("SetLocalScaleXZ", [](const Ref<Transform>& x) { T::ZelSetLocalScaleXZ(x, 7, 8); },
        &Transform::localScale, {7, 2, 8});
    run("SetLocalScaleYZ", [](const Ref<Transform>& x) { T::ZelSetLocalScaleYZ(x, 7, 8); },
        &Transform::localScale, {1, 7, 8});
}

}  // namespace
}  // namespace ZeltoLib
