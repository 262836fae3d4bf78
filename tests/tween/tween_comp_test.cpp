/*
 * Checks the component that holds an entity's time line, from its reset up to finishing it early.
 * The first test works on a bare world and follows one component through its reset and its reuse
 * by the pool. The others build sequences through the factory on the stage scene, call
 * ForceComplete on the entity's component and read the result from the transform, the recorded
 * callbacks and the entity itself. Some run more frames afterwards to show what is still playing.
 */
#include "tween/tween_comp.h"

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "integration/scene_object_entity.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/tween/support/tween_test.h"
#include "tween/kinds/position_tween.h"
#include "tween/tween_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zelto::Tween {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;
using ::testing::ElementsAre;
using ZeltoEcsIntegration::SceneObjectEntity;
using ZeltoEcsIntegration::Testing::HeadlessDriver;

TEST(TweenCompHooks, ListsAreMadeOnceWithRoomAndClearedForReuse) {
    Ecs::World world;
    const Ecs::Entity entity = world.NewEntity();
    auto& comp = entity.AddComponent<TweenComp>();
    EXPECT_GE(comp.tweensSortedByStartTime.capacity(), 16U);
    EXPECT_GE(comp.activeTweens.capacity(), 4U);
    EXPECT_EQ(comp.time, 0.0f);
    EXPECT_EQ(comp.totalTweenDuration, 0.0f);
    EXPECT_EQ(comp.tweenStartIdx, 0);

    // Twenty entries go past the 16 that are sure to fit, so the reset is also tried on a list
    // that may have grown.
    for (int i = 0; i < 20; ++i) {
        comp.tweensSortedByStartTime.push_back(PositionTween::Move({}, {1, 0, 0}, &Easing::Linear));
    }
    comp.activeTweens.push_back(comp.tweensSortedByStartTime.front());
    comp.time = 3.0f;
    comp.totalTweenDuration = 4.0f;
    comp.tweenStartIdx = 5;
    // Taken after the pushes, because growth may move the buffer. From here on the address has to
    // stay the same, through the direct reset and through the pool.
    const auto* storage = comp.tweensSortedByStartTime.data();
    TweenComp::CustomReset(comp);
    EXPECT_TRUE(comp.tweensSortedByStartTime.empty());
    EXPECT_TRUE(comp.activeTweens.empty());
    EXPECT_EQ(comp.tweensSortedByStartTime.data(), storage) << "the list is kept";
    EXPECT_EQ(comp.time, 0.0f);
    EXPECT_EQ(comp.totalTweenDuration, 0.0f);
    EXPECT_EQ(comp.tweenStartIdx, 0);

    // Through the pool: removing resets the slot, which the next component reuses with its lists.
    comp.tweensSortedByStartTime.push_back(PositionTween::Move({}, {1, 0, 0}, &Easing::Linear));
    entity.RemoveComponent<TweenComp>();
    auto& again = world.NewEntity().AddComponent<TweenComp>();
    // Only the address of comp is compared, since its component was removed above.
    EXPECT_EQ(&again, &comp);
    EXPECT_TRUE(again.tweensSortedByStartTime.empty());
    EXPECT_EQ(again.tweensSortedByStartTime.data(), storage);
}

class ForceCompleteTest : public Testing::TweenTest {};

TEST_F(ForceCompleteTest, EveryTweenLeftEndsAtOnceWithThePoseWrittenAndEachCompletionRunOnce) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Engine::Ref<Engine::Transform> transform = TransformOf("/Cube");
    const Vector3 p = transform->position();
    std::vector<std::string> calls;
    // Two sequences share the cube's one component. The first has the move from 0 to 1, "a" at 1,
    // the scale from 1 to 2 and "b" at 2; the second turns from 0 to 2. After one frame of 0.25
    // the move and the turn are playing, while the scale and both callbacks still wait, so
    // ForceComplete meets tweens in both states.
    TweenExtensions::Tween(cube, false)
        .Move(1.0f, {0, 2, 0}, &Easing::Linear)
        .AddCallback([&](Ecs::Entity) { calls.push_back("a"); })
        .ScaleTo(1.0f, {2, 2, 2}, &Easing::Linear)
        .AddCallback([&](Ecs::Entity) { calls.push_back("b"); })
        .Start();
    TweenExtensions::Tween(cube, false).Rotate(2.0f, Quaternion::Euler(0, 90, 0), &Easing::Linear).Start();
    HeadlessDriver frames(0.25f);
    frames.RunFrame();
    ASSERT_EQ(cube.GetComponent<TweenComp>().activeTweens.size(), 2U) << "the move and the turn are playing";

    cube.GetComponent<TweenComp>().ForceComplete(cube);
    EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(0, 2, 0), transform->position(), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 2, 2), transform->localScale(), 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), transform->rotation(), 1e-3);
    EXPECT_THAT(calls, ElementsAre("a", "b"));
    EXPECT_FALSE(cube.HasComponent<TweenComp>());

    // Ten frames of 0.25 make 2.5 seconds, more than the 2 seconds of the time line, so a tween or
    // callback left behind would have shown itself by then.
    frames.RunFrames(10);
    EXPECT_THAT(calls, ElementsAre("a", "b")) << "nothing completes a second time";
    EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(0, 2, 0), transform->position(), 1e-5f);
}

TEST_F(ForceCompleteTest, ALocalTimeLineEndsInTheLocalPose) {
    const Ecs::Entity child = EntityOf("/Parent/Child");
    const Engine::Ref<Engine::Transform> transform = TransformOf("/Parent/Child");
    const Vector3 local = transform->localPosition();
    // No frame runs before ForceComplete, so the move is finished without ever having played. The
    // parent is moved, turned and scaled, so a pose written in world space would miss the expected
    // local (1, 0, 3).
    TweenExtensions::Tween(child, true).Move(1.0f, {0, 0, 3}, &Easing::Linear).Start();
    child.GetComponent<TweenComp>().ForceComplete(child);
    EXPECT_PRED_FORMAT3(VectorNear, local + Vector3(0, 0, 3), transform->localPosition(), 1e-5f);
}

TEST_F(ForceCompleteTest, CompletionsStopAtTheOneThatEndsTheEntity) {
    struct Case {
        const char* name;
        const char* object;
        bool unbind;
    };
    // Each case needs its own object, because the first one destroys the cube.
    for (const Case c : {Case{"destroy", "/Cube", false}, Case{"unbind", "/Other Cube", true}}) {
        SCOPED_TRACE(c.name);
        const Ecs::Entity entity = EntityOf(c.object);
        const Engine::Ref<Engine::Transform> transform = TransformOf(c.object);
        const Vector3 p = transform->position();
        bool ranAfter = false;
        // The move ends at 1, and both the ending step and the callback stand at that same time.
        // Only build order puts the callback behind the step that ends the entity, and that is
        // enough to keep it from running.
        TweenFactory& factory = TweenExtensions::Tween(entity, false).Move(1.0f, {5, 0, 0}, &Easing::Linear);
        (c.unbind ? factory.UnbindEntity() : factory.DestroyEntity())
            .AddCallback([&](Ecs::Entity) { ranAfter = true; })
            .Start();
        entity.GetComponent<TweenComp>().ForceComplete(entity);
        EXPECT_FALSE(entity.IsAlive());
        EXPECT_FALSE(ranAfter);
        // The entity is dead as soon as ForceComplete returns, but the object is looked at only
        // after a frame. The Ref then tests false if its object was destroyed.
        driver_.RunFrame();
        EXPECT_EQ(static_cast<bool>(transform), c.unbind) << "an unbound object stays, a destroyed one goes";
        if (transform) {
            EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(5, 0, 0), transform->position(), 1e-5f);
            EXPECT_FALSE(transform->sceneObject()->GetBehaviour<SceneObjectEntity>());
        }
    }
}

// The callback starts a sequence on the entity whose time line is just being completed. The
// component must therefore survive, holding only the new tween with its time at 0.
TEST_F(ForceCompleteTest, ACompletionThatStartsANewTimeLineKeepsIt) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Vector3 p = TransformOf("/Cube")->position();
    TweenExtensions::Tween(cube, false)
        .Move(1.0f, {1, 0, 0}, &Easing::Linear)
        .AddCallback([](Ecs::Entity e) {
            TweenExtensions::Tween(e, false).Move(0.5f, {0, 1, 0}, &Easing::Linear).Start();
        })
        .Start();
    cube.GetComponent<TweenComp>().ForceComplete(cube);
    ASSERT_TRUE(cube.HasComponent<TweenComp>());
    EXPECT_EQ(cube.GetComponent<TweenComp>().tweensSortedByStartTime.size(), 1U);
    EXPECT_EQ(cube.GetComponent<TweenComp>().time, 0.0f);
    HeadlessDriver frames(0.25f);
    // Two frames of 0.25 cover the new move's 0.5 seconds exactly. It ends at p + (1, 1, 0)
    // because the first move's end was written before the callback read the pose to start from.
    frames.RunFrames(2);
    EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(1, 1, 0), TransformOf("/Cube")->position(), 1e-5f);
}

}  // namespace
}  // namespace Zelto::Tween
