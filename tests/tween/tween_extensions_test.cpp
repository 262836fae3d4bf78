/*
 * Checks the way of starting a tween from a scene object instead of an entity: each call makes and
 * binds an entity of its own, even for the same object.
 */
#include "tween/tween_extensions.h"

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "integration/components/transform_comp.h"
#include "integration/scene_object_entity.h"
#include "tests/tween/support/tween_test.h"
#include "tween/tween_factory.h"

#include <gtest/gtest.h>

namespace Zelto::Tween {
namespace {

using ZeltoEcsIntegration::SceneObjectEntity;
using ZeltoEcsIntegration::Components::TransformComp;

class TweenExtensionsTest : public Testing::TweenTest {};

TEST_F(TweenExtensionsTest, TweeningASceneObjectBindsItToANewEntityEachTime) {
    const Engine::Ref<Engine::SceneObject> button = Object("/Button");
    TweenFactory& first = TweenExtensions::Tween(button, World(), true);
    // Copied before Start, which gives the factory back to the pool; the next Tween call may hand
    // out the same instance, so first must not be read after that.
    const Ecs::Entity firstEntity = first.state.entity;
    EXPECT_TRUE(first.state.isLocal);
    first.Start();
    TweenFactory& second = TweenExtensions::Tween(button, World(), false);
    const Ecs::Entity secondEntity = second.state.entity;
    EXPECT_FALSE(second.state.isLocal);
    second.Start();

    EXPECT_NE(firstEntity, secondEntity);
    for (const Ecs::Entity entity : {firstEntity, secondEntity}) {
        ASSERT_TRUE(entity.IsAlive());
        EXPECT_EQ(entity.GetComponent<TransformComp>().transform, button->transform());
    }
    // One behaviour per call: the second binding is added beside the first and does not replace
    // it.
    EXPECT_EQ(button->GetBehaviours<SceneObjectEntity>().size(), 2U);
}

}  // namespace
}  // namespace Zelto::Tween
