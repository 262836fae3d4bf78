/*
 * Follows views, the scene objects of pooled entities, through their pool: taken for an entity,
 * parked when it ends, and taken again. The fixture loads an empty level and one template,
 * Pooled() binds a new entity to a view of it, and Pool() gives the pool behind that view for
 * inspection. Parking happens inside Destroy or ReleaseView, while the destruction of scene
 * objects waits for a frame, so tests call driver_.RunFrame() before they look at whether a Ref
 * still holds. ProbeSerialized's log and WakeCounter's count tell how often authoring and waking
 * ran.
 */
#include "integration/scene_object_entity_pool.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/destroy.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "integration/entity_extensions.h"
#include "integration/pool_manager.h"
#include "integration/scene_object_entity.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_serialized.h"
#include "tests/integration/support/wake_counter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using ::testing::ElementsAre;

class SceneObjectEntityPoolTest : public IntegrationTest {
  protected:
    void SetUp() override {
        Load("scenes/empty_level");
        pooled_ = Engine::Resources::Load<Engine::Template>("templates/pooled");
        // A fatal failure in SetUp keeps the test body from running, so the tests use pooled_
        // without a check.
        ASSERT_TRUE(pooled_);
    }

    [[nodiscard]] Ecs::Entity Pooled() const {
        return SceneObjectEntity::CreateEntityPooled(World(), pooled_);
    }
    [[nodiscard]] SceneObjectEntityPool& Pool() const { return PoolManager::GetPool(pooled_); }

    Engine::Ref<Engine::Template> pooled_;
};

TEST_F(SceneObjectEntityPoolTest, ADestroyedEntityParksItsViewForTheNextEntity) {
    const Ecs::Entity first = Pooled();
    const Engine::Ref<Engine::SceneObject> view = EntityExtensions::GetSceneObject(first);
    ASSERT_TRUE(view->activeSelf());

    first.Destroy();
    EXPECT_FALSE(view->activeSelf()) << "parked at once, not destroyed";
    EXPECT_EQ(view->GetBehaviour<SceneObjectEntity>()->entity, Ecs::Entity::Null);
    ASSERT_EQ(Pool().availableViews().size(), 1U);
    // Gives a destruction put off to the end of the frame the chance to happen; the Ref would turn
    // false if the object had been queued for one.
    driver_.RunFrame();
    ASSERT_TRUE(view) << "still there after the end of the frame";

    // Away from the origin, where the container sits, so a view that kept its parked place would
    // fail the position check.
    const Engine::Vector3 position{4.0f, 0.0f, 2.0f};
    const Ecs::Entity second =
        SceneObjectEntity::CreateEntityPooled(World(), pooled_, position, Engine::Quaternion::identity);
    EXPECT_EQ(EntityExtensions::GetSceneObject(second), view) << "the same object again";
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(view->GetBehaviour<SceneObjectEntity>()->entity, second);
    EXPECT_EQ(view->transform()->position(), position);
    EXPECT_TRUE(Pool().availableViews().empty());
    EXPECT_THAT(ProbeSerialized::Log(), ElementsAre("pooled", "pooled")) << "each binding runs the authoring";
}

TEST_F(SceneObjectEntityPoolTest, ViewsAreHandedOutLastInFirstOut) {
    const Ecs::Entity a = Pooled();
    const Ecs::Entity b = Pooled();
    const Engine::Ref<Engine::SceneObject> viewA = EntityExtensions::GetSceneObject(a);
    const Engine::Ref<Engine::SceneObject> viewB = EntityExtensions::GetSceneObject(b);
    ASSERT_NE(viewA, viewB);
    // The views are parked in the order A, B, so the next two requests get B and then A. The
    // entity of the first request is left alive, which keeps viewB taken during the second.
    a.Destroy();
    b.Destroy();
    EXPECT_EQ(EntityExtensions::GetSceneObject(Pooled()), viewB);
    EXPECT_EQ(EntityExtensions::GetSceneObject(Pooled()), viewA);
}

TEST_F(SceneObjectEntityPoolTest, ThePoolsTemplateCopyNeverWakesAndAViewWakesAtItsFirstActivation) {
    SceneObjectEntityPool& pool = Pool();
    EXPECT_EQ(WakeCounter::awakes, 0);
    EXPECT_FALSE(pool.templateObject()->activeSelf());
    EXPECT_EQ(pool.templateObject()->transform()->parent(), pool.container());

    // Taken straight from the pool, without an entity, so activation is left to the test; the
    // count goes from 0 to 1 at SetActive and not at the copying.
    const Engine::Ref<SceneObjectEntity> view = pool.GetView();
    EXPECT_FALSE(view->sceneObject()->activeSelf()) << "handed out deactivated";
    EXPECT_EQ(view->owner, &pool);
    EXPECT_EQ(WakeCounter::awakes, 0);
    view->sceneObject()->SetActive(true);
    EXPECT_EQ(WakeCounter::awakes, 1);
}

TEST_F(SceneObjectEntityPoolTest, ContainerOfA3DTemplateIsAPlainRootAtTheOrigin) {
    const Engine::Ref<Engine::Transform> container = Pool().container();
    const Engine::Ref<Engine::SceneObject> object = container->sceneObject();
    EXPECT_EQ(object->name(), "POOL - pooled");
    EXPECT_EQ(container->parent(), nullptr);
    EXPECT_EQ(container->position(), Engine::Vector3::zero);
    EXPECT_EQ(container->localScale(), Engine::Vector3::one);
    EXPECT_FALSE(Engine::DynamicRefCast<Engine::RectTransform>(container));
    EXPECT_FALSE(object->GetBehaviour<Engine::Canvas>());
    EXPECT_FALSE(object->GetBehaviour<Engine::CanvasScaler>());
}

TEST_F(SceneObjectEntityPoolTest, ContainerOfAScreenTemplateIsAnOverlayCanvasScaledFromFullHd) {
    const Engine::Ref<Engine::Template> panel =
        Engine::Resources::Load<Engine::Template>("templates/pooled_panel");
    // Asking for the pool is enough to have the container built; no entity or view is needed.
    const Engine::Ref<Engine::SceneObject> object = PoolManager::GetPool(panel).container()->sceneObject();
    const Engine::Ref<Engine::Canvas> canvas = object->GetBehaviour<Engine::Canvas>();
    const Engine::Ref<Engine::CanvasScaler> scaler = object->GetBehaviour<Engine::CanvasScaler>();
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(scaler);
    EXPECT_EQ(canvas->mode, Engine::CanvasMode::ScreenOverlay);
    EXPECT_EQ(scaler->scaleMode, Engine::ScalerMode::ScaleWithScreen);
    EXPECT_EQ(scaler->referenceResolution, (Engine::Vector2{1920.0f, 1080.0f}));
    EXPECT_EQ(scaler->match, 0.5f);
    EXPECT_TRUE(Engine::DynamicRefCast<Engine::RectTransform>(object->transform()));
}

TEST_F(SceneObjectEntityPoolTest, TemplatesThatShareANameGetPoolsOfTheirOwn) {
    const Engine::Ref<Engine::Template> a =
        Engine::Resources::Load<Engine::Template>("templates/shelf/a/box");
    const Engine::Ref<Engine::Template> b =
        Engine::Resources::Load<Engine::Template>("templates/shelf/b/box");
    // Pools are told apart by template and not by name, as both templates are called box. Asking
    // for a again must return the same address although b's pool was added in between, and the
    // size of 2 shows that the repeated request added nothing.
    SceneObjectEntityPool& poolA = PoolManager::GetPool(a);
    SceneObjectEntityPool& poolB = PoolManager::GetPool(b);
    EXPECT_NE(&poolA, &poolB);
    EXPECT_EQ(&PoolManager::GetPool(a), &poolA);
    EXPECT_NE(poolA.container(), poolB.container());
    EXPECT_EQ(poolA.container()->sceneObject()->name(), "POOL - box");
    EXPECT_EQ(poolB.container()->sceneObject()->name(), "POOL - box");
    EXPECT_EQ(PoolManager::Instance()->poolMap.size(), 2U);
}

TEST_F(SceneObjectEntityPoolTest, AReleasedViewGoesBackUnderTheContainer) {
    const Ecs::Entity entity = Pooled();
    const Engine::Ref<Engine::SceneObject> elsewhere = Engine::SceneObject::Create("Elsewhere");
    const Engine::Ref<Engine::SceneObject> view = EntityExtensions::GetSceneObject(entity);
    // Takes the view out of the container while it is in use, so that only the release can bring
    // it back.
    view->transform()->SetParent(elsewhere->transform());

    entity.Destroy();
    EXPECT_EQ(view->transform()->parent(), Pool().container());

    // Had it stayed under the other object, this would destroy it while parked.
    Engine::Destroy(elsewhere);
    driver_.RunFrame();
    EXPECT_TRUE(view);
    EXPECT_EQ(EntityExtensions::GetSceneObject(Pooled()), view);
}

TEST_F(SceneObjectEntityPoolTest, AViewDestroyedWhileParkedIsNotHandedOutAgain) {
    const Ecs::Entity entity = Pooled();
    const Engine::Ref<Engine::SceneObject> view = EntityExtensions::GetSceneObject(entity);
    entity.Destroy();
    // Destroys the parked object without telling the pool, which has to notice on the next request
    // that its stored Ref is dead.
    Engine::Destroy(view);
    driver_.RunFrame();

    const Ecs::Entity next = Pooled();
    EXPECT_TRUE(EntityExtensions::GetSceneObject(next)) << "a new copy";
    EXPECT_NE(EntityExtensions::GetSceneObject(next), view);
    // The dead entry is gone from the list as well, not merely passed over.
    EXPECT_TRUE(Pool().availableViews().empty());
}

TEST_F(SceneObjectEntityPoolTest, AViewReleasedDirectlyLetsGoOfItsEntity) {
    const Ecs::Entity entity = Pooled();
    const Engine::Ref<SceneObjectEntity> view =
        EntityExtensions::GetSceneObject(entity)->GetBehaviour<SceneObjectEntity>();
    ASSERT_EQ(view->entity, entity);
    // Moves the view to the root first, so the parent check below can only pass if ReleaseView
    // puts it back.
    view->transform()->SetParent(nullptr, false);

    Pool().ReleaseView(view);
    EXPECT_EQ(view->entity, Ecs::Entity::Null) << "a parked view is bound to nothing";
    EXPECT_FALSE(view->sceneObject()->activeSelf());
    EXPECT_EQ(view->transform()->parent(), Pool().container());
    EXPECT_THAT(Pool().availableViews(), ElementsAre(view));

    // The view's next user keeps it when the entity that was released from it ends.
    const Ecs::Entity next = Pooled();
    ASSERT_EQ(view->entity, next);
    // The first entity outlived the release. Its end must not reach the view, which now belongs to
    // next: no parking, no destruction, no lost binding.
    entity.Destroy();
    driver_.RunFrame();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->entity, next);
    EXPECT_TRUE(view->sceneObject()->activeSelf());
    EXPECT_TRUE(Pool().availableViews().empty());
}

TEST_F(SceneObjectEntityPoolTest, ASecondReleaseOfAViewDoesNothing) {
    const Ecs::Entity entity = Pooled();
    const Engine::Ref<SceneObjectEntity> view =
        EntityExtensions::GetSceneObject(entity)->GetBehaviour<SceneObjectEntity>();
    entity.Destroy();
    // Destroy has parked the view already. Were it listed twice, a and b below would be given the
    // same object.
    Pool().ReleaseView(view);
    ASSERT_EQ(Pool().availableViews().size(), 1U);

    const Ecs::Entity a = Pooled();
    const Ecs::Entity b = Pooled();
    EXPECT_NE(EntityExtensions::GetSceneObject(a), EntityExtensions::GetSceneObject(b))
        << "one view for one user";
}

TEST_F(SceneObjectEntityPoolTest, ViewsOutlivingTheirPoolAreDestroyedWithTheirEntity) {
    const Ecs::Entity entity = Pooled();
    const Engine::Ref<SceneObjectEntity> view =
        EntityExtensions::GetSceneObject(entity)->GetBehaviour<SceneObjectEntity>();
    // Ends the manager and its pool while the view is in use. The view must survive with a null
    // owner, so that it keeps no pointer to a pool that has gone; without an owner, the entity's
    // end destroys the object instead of parking it.
    Engine::Destroy(PoolManager::Instance()->sceneObject());
    driver_.RunFrame();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->owner, nullptr);

    entity.Destroy();
    driver_.RunFrame();
    EXPECT_FALSE(view);
}

TEST_F(SceneObjectEntityPoolTest, ANewLevelStartsWithoutPools) {
    // Called for its effect alone, to have a manager and a pool exist before the reload; the cast
    // answers the nodiscard attribute.
    static_cast<void>(Pool());
    const Engine::Ref<PoolManager> manager = PoolManager::Instance();
    Load("scenes/empty_level");
    // The manager went with the old scene, so Instance() below has to make another, whose map
    // starts empty.
    EXPECT_FALSE(manager);
    EXPECT_TRUE(PoolManager::Instance()->poolMap.empty());
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
