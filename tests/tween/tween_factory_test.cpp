/*
 * Checks how the factory turns chained steps into tweens with fixed times, and what Start does
 * with them. While a sequence is built, the factory's state carries a time cursor and a predicted
 * pose, and each step reads them and leaves them ready for the next. Start then merges the tweens
 * into the entity's time line and returns the factory to a static pool. The tests look at tweens
 * and state before Start, and afterwards at the component and the pool; no frames are run here.
 */
#include "tween/tween_factory.h"

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/support/assertion_failure.h"
#include "tests/tween/support/tween_test.h"
#include "tween/kinds/position_tween.h"
#include "tween/kinds/scale_tween.h"
#include "tween/kinds/tween_callback.h"
#include "tween/local_tween_comp.h"
#include "tween/tween_comp.h"
#include "tween/tween_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Zelto::Tween {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;

class TweenFactoryTest : public Testing::TweenTest {};

TEST_F(TweenFactoryTest, StepsStartAtTheCursorFromThePosePredictedThere) {
    // One row of a running sequence: the step to add and the state expected after it. All rows go
    // to the same factory, so each one starts from the cursor and pose of the row before, and
    // changing or moving a row shifts the expected values of those below.
    struct Step {
        const char* name;
        std::function<void(TweenFactory&)> add;
        // How many tweens the step appends. With 0, as for Wait, start and end are not compared
        // and their values in the row mean nothing.
        std::size_t added;
        /// Of the last tween the step adds.
        float start;
        float end;
        // Expected time cursor after the step, which is where the next step starts.
        float cursor;
        Vector3 pos;
        Quaternion rot;
        Vector3 scale;
    };
    // Two turns about different axes are needed to tell the order of multiplication: x90 * y90 and
    // y90 * x90 are different rotations, while two turns about one axis would agree either way.
    const Quaternion y90 = Quaternion::Euler(0, 90, 0);
    const Quaternion x90 = Quaternion::Euler(90, 0, 0);
    const Vector3 one = Vector3::one;
    // The cube starts at (1, 2, 3), unturned, at scale 1.
    const Step steps[] = {
        {"Move",
         [](TweenFactory& f) {
             f.Move(1, {0, 5, 0}, &Easing::Linear);
         },
         1,
         0,
         1,
         1,
         {1, 7, 3},
         Quaternion::identity,
         one},
        {"Move from the predicted position",
         [](TweenFactory& f) {
             // Counted from the predicted (1, 7, 3), which gives (-4, 7, 3). From the transform's
             // real position, still (1, 2, 3), it would be (-4, 2, 3).
             f.Move(1, {-5, 0, 0}, &Easing::Linear);
         },
         1,
         1,
         2,
         2,
         {-4, 7, 3},
         Quaternion::identity,
         one},
        {"AddCallback takes no time",
         [](TweenFactory& f) { f.AddCallback({}); },
         1,
         2,
         2,
         2,
         {-4, 7, 3},
         Quaternion::identity,
         one},
        {"Wait moves only the cursor",
         [](TweenFactory& f) { f.Wait(0.5f); },
         0,
         0,
         0,
         2.5f,
         {-4, 7, 3},
         Quaternion::identity,
         one},
        {"PunchMove comes back",
         [](TweenFactory& f) {
             // Adds two tweens, a jump without time at 2.5 and the way back from 2.5 to 3. The
             // row's times are those of the way back.
             f.PunchMove(0.5f, {0, 1, 0}, &Easing::Linear);
         },
         2,
         2.5f,
         3,
         3,
         {-4, 7, 3},
         Quaternion::identity,
         one},
        {"JumpTo",
         [](TweenFactory& f) {
             // The first vector is an absolute target, so the position becomes (0, 0, 0) and is
             // not offset from (-4, 7, 3). The second leaves no trace in the predicted pose.
             f.JumpTo(0.5f, {0, 0, 0}, {0, 2, 0});
         },
         1,
         3,
         3.5f,
         3.5f,
         {0, 0, 0},
         Quaternion::identity,
         one},
        {"Jump stays",
         [](TweenFactory& f) {
             f.Jump(0.5f, {0, 2, 0});
         },
         1,
         3.5f,
         4,
         4,
         {0, 0, 0},
         Quaternion::identity,
         one},
        {"ShakePosition stays",
         [](TweenFactory& f) { f.ShakePosition(0.5f, 0.1f, 0.2f, 5); },
         1,
         4,
         4.5f,
         4.5f,
         {0, 0, 0},
         Quaternion::identity,
         one},
        {"Rotate",
         [&](TweenFactory& f) { f.Rotate(0.5f, y90, &Easing::Linear); },
         1,
         4.5f,
         5,
         5,
         {0, 0, 0},
         y90,
         one},
        {"Rotate turns on the left",
         [&](TweenFactory& f) { f.Rotate(0.5f, x90, &Easing::Linear); },
         1,
         5,
         5.5f,
         5.5f,
         {0, 0, 0},
         x90 * y90,
         one},
        {"RotateSwing stays",
         [](TweenFactory& f) { f.RotateSwing(0.5f, Quaternion::Euler(0, 0, 15), 3); },
         1,
         5.5f,
         6,
         6,
         {0, 0, 0},
         x90 * y90,
         one},
        {"RotateTo",
         [](TweenFactory& f) { f.RotateTo(0.5f, Quaternion::identity, &Easing::Linear); },
         1,
         6,
         6.5f,
         6.5f,
         {0, 0, 0},
         Quaternion::identity,
         one},
        {"Scale",
         [](TweenFactory& f) {
             f.Scale(0.5f, {2, 1, 1}, &Easing::Linear);
         },
         1,
         6.5f,
         7,
         7,
         {0, 0, 0},
         Quaternion::identity,
         {2, 1, 1}},
        {"Scale from the predicted scale",
         [](TweenFactory& f) {
             // Scale multiplies by component: (2, 1, 1) times (1, 3, 1) gives (2, 3, 1), where
             // adding would give (3, 4, 2).
             f.Scale(0.5f, {1, 3, 1}, &Easing::Linear);
         },
         1,
         7,
         7.5f,
         7.5f,
         {0, 0, 0},
         Quaternion::identity,
         {2, 3, 1}},
        {"ScaleTo",
         [](TweenFactory& f) {
             // Unlike Scale this sets the value outright, so the (2, 3, 1) before it has no part
             // in the result.
             f.ScaleTo(0.5f, {1, 1, 2}, &Easing::Linear);
         },
         1,
         7.5f,
         8,
         8,
         {0, 0, 0},
         Quaternion::identity,
         {1, 1, 2}},
        {"PunchScale comes back",
         [](TweenFactory& f) {
             f.PunchScale(0.5f, {2, 2, 2}, &Easing::Linear);
         },
         2,
         8,
         8.5f,
         8.5f,
         {0, 0, 0},
         Quaternion::identity,
         {1, 1, 2}},
        {"ShakeScale stays",
         [](TweenFactory& f) { f.ShakeScale(0.5f, 0.1f, 0.2f, 3); },
         1,
         8.5f,
         9,
         9,
         {0, 0, 0},
         Quaternion::identity,
         {1, 1, 2}},
        {"UnbindEntity takes no time",
         [](TweenFactory& f) { f.UnbindEntity(); },
         1,
         9,
         9,
         9,
         {0, 0, 0},
         Quaternion::identity,
         {1, 1, 2}},
        {"DestroyEntity takes no time",
         [](TweenFactory& f) { f.DestroyEntity(); },
         1,
         9,
         9,
         9,
         {0, 0, 0},
         Quaternion::identity,
         {1, 1, 2}},
    };
    // The one factory that all rows extend. The cube itself does not move meanwhile, so the poses
    // compared below come from the factory's prediction alone.
    TweenFactory& factory = TweenExtensions::Tween(EntityOf("/Cube"), false);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::size_t before = factory.tweens.size();
        step.add(factory);
        // Fatal on purpose: with a wrong count, back() would belong to another step, and the rows
        // after it would fail for no reason of their own.
        ASSERT_EQ(factory.tweens.size(), before + step.added);
        if (step.added > 0) {
            EXPECT_FLOAT_EQ(factory.tweens.back()->startTime, step.start);
            EXPECT_FLOAT_EQ(factory.tweens.back()->endTime, step.end);
        }
        EXPECT_FLOAT_EQ(factory.state.currentTime, step.cursor);
        EXPECT_PRED_FORMAT3(VectorNear, step.pos, factory.state.currentPos, 1e-5f);
        EXPECT_PRED_FORMAT3(SameRotation, step.rot, factory.state.currentRot, 1e-3);
        EXPECT_PRED_FORMAT3(VectorNear, step.scale, factory.state.currentScale, 1e-5f);
    }
    factory.Start();
}

TEST_F(TweenFactoryTest, APunchJumpsWithoutTimeAlongALineThenReturns) {
    TweenFactory& factory = TweenExtensions::Tween(EntityOf("/Cube"), false);
    // The move's punch takes 0 to 0.5 and the scale's punch 0.5 to 0.75. Each gives two tweens,
    // the jump out and the way back, so indices 0 and 1 are positions, 2 and 3 scales.
    factory.PunchMove(0.5f, {0, 1, 0}, &Easing::SmoothStop2)
        .PunchScale(0.25f, {2, 2, 2}, &Easing::SmoothStop2);
    ASSERT_EQ(factory.tweens.size(), 4U);
    // These plain pointers are owned by the factory's list and are read only before Start. A tween
    // of another kind gives null, which the assertion below catches before the first use.
    const auto* jump = dynamic_cast<PositionTween*>(factory.tweens[0].get());
    const auto* back = dynamic_cast<PositionTween*>(factory.tweens[1].get());
    const auto* grow = dynamic_cast<ScaleTween*>(factory.tweens[2].get());
    const auto* shrink = dynamic_cast<ScaleTween*>(factory.tweens[3].get());
    ASSERT_TRUE(jump && back && grow && shrink);
    EXPECT_EQ(jump->endPos, Vector3(1, 3, 3));
    EXPECT_EQ(jump->startTime, jump->endTime);
    EXPECT_FLOAT_EQ(jump->easingFunction(0.3f), 0.3f) << "linear";
    EXPECT_EQ(back->startPos, Vector3(1, 3, 3));
    EXPECT_EQ(back->endPos, Vector3(1, 2, 3));
    // SmoothStop2 at 0.5 is 1 - 0.5 * 0.5 = 0.75, where a linear curve would give 0.5, so this
    // tells the two curves apart.
    EXPECT_FLOAT_EQ(back->easingFunction(0.5f), 0.75f) << "the step's curve";
    EXPECT_EQ(grow->endScale, Vector3(2, 2, 2));
    EXPECT_EQ(grow->startTime, 0.5f);
    EXPECT_EQ(shrink->endScale, Vector3(1, 1, 1));
    EXPECT_EQ(shrink->endTime, 0.75f);
    factory.Start();
}

TEST_F(TweenFactoryTest, DestroyAndUnbindAtTheStartTakeTheSmallestFloat) {
    // Unbinding runs from 0 to Epsilon and pushes the cursor there, so destroying starts at
    // Epsilon and the two keep distinct start times. At a later cursor such as 9 so small a step
    // is lost in float rounding, which is why the table above expects equal starts and ends.
    TweenFactory& factory = TweenExtensions::Tween(EntityOf("/Cube"), false).UnbindEntity().DestroyEntity();
    ASSERT_EQ(factory.tweens.size(), 2U);
    EXPECT_EQ(factory.tweens[0]->startTime, 0.0f);
    EXPECT_EQ(factory.tweens[0]->endTime, Engine::Mathf::Epsilon);
    EXPECT_EQ(factory.tweens[1]->startTime, Engine::Mathf::Epsilon);
    factory.Start();
}

TEST_F(TweenFactoryTest, SetupTakesTheLocalOrWorldPoseAndAlwaysTheLocalScale) {
    const Engine::Ref<Engine::Transform> transform = TransformOf("/Parent/Child");
    // The child makes the two spaces differ: its local x is 1, while its parent puts it at x = 10
    // in the world. The scale is expected from localScale in both passes.
    for (const bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        TweenFactory& factory = TweenExtensions::Tween(EntityOf("/Parent/Child"), isLocal);
        EXPECT_EQ(factory.state.isLocal, isLocal);
        EXPECT_EQ(factory.state.currentTime, 0.0f);
        EXPECT_EQ(factory.state.currentPos, isLocal ? transform->localPosition() : transform->position());
        EXPECT_EQ(factory.state.currentRot, isLocal ? transform->localRotation() : transform->rotation());
        EXPECT_EQ(factory.state.currentScale, transform->localScale());
        factory.Start();
    }
}

TEST_F(TweenFactoryTest, AStartedFactoryGoesBackToThePoolAndComesOutEmpty) {
    // Relies on the factory reset that runs before each test, because the pool is static and would
    // otherwise still hold what earlier tests returned.
    EXPECT_EQ(TweenFactory::PoolCount(), 0);
    TweenFactory& first =
        TweenExtensions::Tween(EntityOf("/Cube"), false).Move(1, {1, 0, 0}, &Easing::Linear).Wait(1);
    first.Start();
    EXPECT_EQ(TweenFactory::PoolCount(), 1);

    TweenFactory& second = TweenExtensions::Tween(EntityOf("/Parent/Child"), true);
    // The only pooled instance comes straight back, so first and second now name the same object,
    // and what is built on one shows in the other.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(TweenFactory::PoolCount(), 0);
    EXPECT_TRUE(second.tweens.empty());
    EXPECT_EQ(second.state.currentTime, 0.0f);
    EXPECT_EQ(second.state.entity, EntityOf("/Parent/Child"));

    // One never started stays out of the pool.
    TweenFactory& dropped = TweenExtensions::Tween(EntityOf("/Cube"), false).Wait(1);
    // The pool is empty while second is in use, so this call has to get another instance.
    EXPECT_NE(&dropped, &second);
    second.Start();
    // Only second came back. The next call takes it out again, which shows that the dropped one
    // never got in.
    EXPECT_EQ(TweenFactory::PoolCount(), 1);
    EXPECT_EQ(&TweenExtensions::Tween(EntityOf("/Cube"), false), &second);
}

TEST_F(TweenFactoryTest, StartSortsTheTimeLineByStartAndCountsTrailingWaits) {
    const Ecs::Entity cube = EntityOf("/Cube");
    TweenFactory& late = TweenExtensions::Tween(cube, false).Wait(1).Move(1, {1, 0, 0}, &Easing::Linear);
    // Copies the pointer before Start, because the factory is empty when it is used again. The
    // comparisons below are by identity: the time line must hold these very tweens.
    const auto lateMove = late.tweens[0];
    late.Start();
    // The callback stands at 0 and the move runs from 0 to 0.5, so both belong before the late
    // move, which runs from 1 to 2, although this sequence is started second. The wait takes its
    // cursor to 3.5.
    TweenFactory& early =
        TweenExtensions::Tween(cube, false).AddCallback({}).Move(0.5f, {0, 1, 0}, &Easing::Linear);
    const auto callback = early.tweens[0];
    const auto earlyMove = early.tweens[1];
    early.Wait(3).Start();

    const TweenComp& comp = cube.GetComponent<TweenComp>();
    // Waits add no tween, so the two sequences come to three entries.
    ASSERT_EQ(comp.tweensSortedByStartTime.size(), 3U);
    EXPECT_EQ(comp.tweensSortedByStartTime[0], callback);
    EXPECT_EQ(comp.tweensSortedByStartTime[1], earlyMove) << "equal starts keep build order";
    EXPECT_EQ(comp.tweensSortedByStartTime[2], lateMove);
    // The larger of the two sequence ends counts: 1 + 1 = 2 for the first and 0.5 + 3 = 3.5 for
    // the second. The last tween alone would give 2.
    EXPECT_EQ(comp.totalTweenDuration, 3.5f) << "the trailing wait of the second sequence";
    EXPECT_TRUE(comp.activeTweens.empty());
    EXPECT_EQ(comp.time, 0.0f);
    EXPECT_FALSE(cube.HasComponent<LocalTweenComp>());

    // A sequence of nothing but a wait still marks the entity as local, so the mark follows from
    // the isLocal argument and not from the tweens.
    TweenExtensions::Tween(EntityOf("/Parent/Child"), true).Wait(1).Start();
    EXPECT_TRUE(EntityOf("/Parent/Child").HasComponent<LocalTweenComp>());
}

#ifndef NDEBUG
// The failed checks arrive here as thrown AssertionFailure, and the test is compiled only where
// NDEBUG is not defined. It covers misuse after Start first, then entities that cannot be tweened.
TEST_F(TweenFactoryTest, AFactoryServesOneStartAndNeedsABoundEntity) {
    TweenFactory& factory = TweenExtensions::Tween(EntityOf("/Cube"), false);
    factory.Start();
    // The reference still points at a live object, since Start pools the factory instead of
    // deleting it, but until Tween hands it out again each of these calls has to fail.
    EXPECT_THROW(factory.Start(), TestSupport::AssertionFailure);
    EXPECT_THROW(factory.Move(1, {}, &Easing::Linear), TestSupport::AssertionFailure);
    EXPECT_THROW(factory.Wait(1), TestSupport::AssertionFailure);

    // This entity is alive but bound to no scene object, so there is no pose to start from. The
    // destroyed one below fails although it was bound before.
    EXPECT_THROW((void)TweenExtensions::Tween(World().NewEntity(), false), TestSupport::AssertionFailure);
    const Ecs::Entity gone = EntityOf("/Other Cube");
    gone.Destroy();
    EXPECT_THROW((void)TweenExtensions::Tween(gone, false), TestSupport::AssertionFailure);
}
#endif

}  // namespace
}  // namespace Zelto::Tween
