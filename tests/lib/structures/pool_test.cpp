/*
 * Exercises the two pools that copy a template object, park unused copies under a container and
 * hand them out again. Views move between two lists, available and unavailable: GetView takes from
 * the first or makes a new copy, and ReleaseView and ResetViews bring views back. The tests pin
 * down the reuse order, the parenting and active state of parked views, and what happens to views
 * that were released twice or destroyed. Destruction takes effect during a frame, so the tests
 * that destroy something run one before looking at the result.
 */
#include "engine/assets/type_registry.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "lib/structures/mono_pool.h"
#include "lib/structures/scene_object_pool.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace ZeltoLib::DataStructures {
namespace {

using Engine::Ref;
using Engine::SceneObject;

class CubeView final : public Engine::Behaviour {};

void RegisterTypes() {
    Engine::TypeRegistry::Register<CubeView>("CubeView");
}

// Default member initialisers run before the constructor's body, so both objects exist when the
// body fills them in.
class PoolTest : public ::testing::Test {
  protected:
    PoolTest() {
        Engine::TypeRegistry::Install(&RegisterTypes);
        template_->AddBehaviour<CubeView>();
        // Away from the origin, so that keeping a local position and keeping a world position give
        // different results when a view is reparented.
        container_->transform()->SetPosition({10, 0, 0});
    }

    Ref<SceneObject> template_ = SceneObject::Create("Cube");
    Ref<SceneObject> container_ = SceneObject::Create("Pool");
};

TEST_F(PoolTest, ParksOneViewAtConstructionAndHandsItOutFirst) {
    MonoPool<CubeView> pool(template_, container_->transform());
    ASSERT_EQ(pool.availableCubeViews().size(), 1u);
    const Ref<CubeView> parked = pool.availableCubeViews()[0];
    EXPECT_FALSE(parked->sceneObject()->activeSelf());
    EXPECT_EQ(parked->transform()->parent(), container_->transform());
    // The parked copy is the container's one child; the template itself is not moved there.
    EXPECT_EQ(container_->transform()->childCount(), 1);

    const Ref<CubeView> view = pool.GetView();
    EXPECT_EQ(view, parked);
    EXPECT_TRUE(view->sceneObject()->activeSelf());
    // Handing a view out activates it but leaves it under the container, so the user has to
    // reparent it if needed.
    EXPECT_EQ(container_->transform()->childCount(), 1);
    EXPECT_TRUE(pool.availableCubeViews().empty());
    ASSERT_EQ(pool.unavailableCubeViews().size(), 1u);
}

// The first GetView returns the parked copy and the second finds nothing available, so it makes
// another. Releasing a and then b leaves b on top, hence b comes back first.
TEST_F(PoolTest, ReusesReleasedViewsLastInFirstOut) {
    MonoPool<CubeView> pool(template_, container_->transform());
    const Ref<CubeView> a = pool.GetView();
    const Ref<CubeView> b = pool.GetView();
    EXPECT_NE(a, b);
    pool.ReleaseView(a);
    pool.ReleaseView(b);
    EXPECT_EQ(pool.GetView(), b);
    EXPECT_EQ(pool.GetView(), a);
}

TEST_F(PoolTest, AReleasedViewGoesBackUnderTheContainerKeepingItsLocalValues) {
    MonoPool<CubeView> pool(template_, container_->transform());
    const Ref<CubeView> view = pool.GetView();
    const Ref<SceneObject> user = SceneObject::Create("User");
    view->transform()->SetParent(user->transform());
    view->transform()->SetLocalPosition({1, 2, 3});
    pool.ReleaseView(view);
    EXPECT_EQ(view->transform()->parent(), container_->transform());
    // With the container at x = 10, a reparenting that kept the world position would give (-9, 2,
    // 3) here.
    EXPECT_EQ(view->transform()->localPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_FALSE(view->sceneObject()->activeSelf());
}

TEST_F(PoolTest, ASecondReleaseDoesNothing) {
    // Mended: the view was parked twice and handed to two users.
    MonoPool<CubeView> pool(template_, container_->transform());
    const Ref<CubeView> view = pool.GetView();
    pool.ReleaseView(view);
    pool.ReleaseView(view);
    EXPECT_EQ(pool.availableCubeViews().size(), 1u);
    const Ref<CubeView> first = pool.GetView();
    // Only one view is parked, so this call has to make a new copy; a view parked twice would come
    // back here a second time.
    const Ref<CubeView> second = pool.GetView();
    EXPECT_NE(first, second);
}

TEST_F(PoolTest, ResetViewsParksEveryViewUnderTheContainer) {
    MonoPool<CubeView> pool(template_, container_->transform());
    const Ref<CubeView> a = pool.GetView();
    const Ref<CubeView> b = pool.GetView();
    const Ref<SceneObject> user = SceneObject::Create("User");
    a->transform()->SetParent(user->transform());
    pool.ResetViews();
    EXPECT_TRUE(pool.unavailableCubeViews().empty());
    ASSERT_EQ(pool.availableCubeViews().size(), 2u);
    // Views are parked in the order they were handed out, so a precedes b.
    EXPECT_EQ(pool.availableCubeViews()[0], a);
    EXPECT_EQ(pool.availableCubeViews()[1], b);
    // Mended: the views stayed under their users' parents, and died with them.
    EXPECT_EQ(a->transform()->parent(), container_->transform());
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    // Destroying the former parent shows that a no longer belongs to it: a child would have gone
    // with it, and the reference would test false.
    Engine::Destroy(user);
    Engine::RunFrame(0.0f);
    EXPECT_TRUE(a);
}

TEST_F(PoolTest, DestroyedViewsAreNeverHandedOutAgain) {
    MonoPool<CubeView> pool(template_, container_->transform());
    const Ref<CubeView> parked = pool.availableCubeViews()[0];
    // Destroys the view while it is parked, behind the pool's back, so the available list still
    // holds a dead reference when GetView runs.
    Engine::Destroy(parked->sceneObject());
    Engine::RunFrame(0.0f);
    const Ref<CubeView> view = pool.GetView();
    ASSERT_TRUE(view);
    EXPECT_NE(view, parked);

    // A handed-out view destroyed by its user is forgotten when released.
    Engine::Destroy(view->sceneObject());
    Engine::RunFrame(0.0f);
    // The dead view leaves the unavailable list without entering the available one.
    pool.ReleaseView(view);
    EXPECT_TRUE(pool.availableCubeViews().empty());
    EXPECT_TRUE(pool.unavailableCubeViews().empty());
}

// The same behaviour for plain scene objects: the pool returns the copied object itself, not a
// behaviour on it, and a released copy is reused before a new one is made.
TEST_F(PoolTest, SceneObjectPoolHandsOutTheCopies) {
    SceneObjectPool pool(template_, container_->transform());
    const Ref<SceneObject> view = pool.GetView();
    ASSERT_TRUE(view);
    EXPECT_NE(view, template_);
    EXPECT_TRUE(view->GetBehaviour<CubeView>());
    EXPECT_EQ(view->transform()->parent(), container_->transform());
    pool.ReleaseView(view);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(pool.GetView(), view);
}

}  // namespace
}  // namespace ZeltoLib::DataStructures
