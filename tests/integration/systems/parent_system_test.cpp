/*
 * Checks that entities follow a parent given either as an entity or as a transform, and that they
 * are destroyed when that parent is gone. SetUp makes two entities with scene objects and gives
 * the parent a position, a turn and a scale, so that leaving out one of them in the calculation
 * changes the result. The tests add the following component to the child, run a frame and read its
 * transform.
 */
#include "integration/systems/parent_system.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "integration/components/parent_comp.h"
#include "integration/components/parent_transform_comp.h"
#include "integration/entity_extensions.h"
#include "integration/scene_object_entity.h"
#include "tests/integration/support/integration_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::ParentComp;
using Components::ParentTransformComp;

::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected) {
    // The tolerance absorbs the rounding of the quaternion arithmetic. On failure the actual
    // position is printed, since the macro would otherwise show little more than false.
    if (Engine::Vector3::Distance(actual, expected) < 1.0e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class ParentSystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        TestLevelController::UseSystems<Systems::ParentSystem>();
        Load("scenes/empty_level");
        parent_ = SceneObjectEntity::CreateEntity(World());
        child_ = SceneObjectEntity::CreateEntity(World());
        parentTransform_ = EntityExtensions::GetTransform(parent_);
        parentTransform_->SetPositionAndRotation({1.0f, 0.0f, 5.0f},
                                                 Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        parentTransform_->SetLocalScale({2.0f, 2.0f, 2.0f});
    }

    Ecs::Entity parent_;
    Ecs::Entity child_;
    Engine::Ref<Engine::Transform> parentTransform_;
    const Engine::Quaternion tilt_ = Engine::Quaternion::Euler(30.0f, 0.0f, 0.0f);
};

TEST_F(ParentSystemTest, AFollowerTakesItsOffsetFromTheParentEntity) {
    auto& follow = child_.AddComponent<ParentComp>();
    follow.parentEntity = parent_;
    follow.localPosition = {0.0f, 0.0f, 1.0f};
    follow.localRotation = tilt_;
    driver_.RunFrame();
    const Engine::Ref<Engine::Transform> transform = EntityExtensions::GetTransform(child_);
    EXPECT_TRUE(Near(transform->position(), parentTransform_->TransformPoint({0.0f, 0.0f, 1.0f})));
    // Worked by hand: the offset (0, 0, 1) is scaled to (0, 0, 2), the turn of 90 degrees about y
    // takes it to (2, 0, 0), and the parent's (1, 0, 5) is added.
    EXPECT_TRUE(Near(transform->position(), {3.0f, 0.0f, 5.0f})) << "scaled and turned with the parent";
    // The parent's rotation stands on the left because the tilt is meant in the parent's frame;
    // swapping the factors gives another rotation.
    EXPECT_TRUE(Engine::Quaternion::Angle(transform->rotation(), parentTransform_->rotation() * tilt_) <
                0.01f);
}

TEST_F(ParentSystemTest, AFollowerOfADeadEntityIsDestroyed) {
    child_.AddComponent<ParentComp>().parentEntity = parent_;
    parent_.Destroy();
    // One frame is enough, as an entity is dead as soon as Destroy returns. A destroyed scene
    // object lasts until the frame ends, which costs the transform test below a second frame.
    driver_.RunFrame();
    EXPECT_FALSE(child_.IsAlive());
}

TEST_F(ParentSystemTest, AFollowerOfATransformGoesWithIt) {
    auto& follow = child_.AddComponent<ParentTransformComp>();
    const Engine::Ref<Engine::SceneObject> anchor = Engine::SceneObject::Create("Anchor");
    anchor->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    follow.parentTransform = anchor->transform();
    follow.localPosition = {1.0f, 0.0f, 0.0f};
    follow.localRotation = Engine::Quaternion::identity;
    driver_.RunFrame();
    // The anchor is neither turned nor scaled, so the offset is simply added: (0, 2, 0) and (1, 0,
    // 0) give (1, 2, 0).
    EXPECT_TRUE(Near(EntityExtensions::GetTransform(child_)->position(), {1.0f, 2.0f, 0.0f}));

    Engine::Destroy(anchor);
    driver_.RunFrame();
    ASSERT_TRUE(child_.IsAlive()) << "the transform went at the end of that frame";
    driver_.RunFrame();
    EXPECT_FALSE(child_.IsAlive());
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
