/*
 * Plays tween sequences on entities of a test scene in frames of a fixed length, then checks
 * poses, callbacks and the presence of TweenComp. A sequence is built step by step, handed over by
 * Start and advanced by the driver's frames, so start poses are read before the first frame. Frame
 * lengths are chosen to make the clock land on a step's end or just past it. A time line whose
 * clock equals its total duration is expected to be still present and to go in the first frame
 * beyond, unless a step ends its entity earlier.
 */
#include "tween/tween_system.h"

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "integration/scene_object_entity.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/tween/support/tween_test.h"
#include "tween/local_tween_comp.h"
#include "tween/tween_comp.h"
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
using ZeltoEcsIntegration::Testing::ProbeSystem;

class TweenSystemTest : public Testing::TweenTest {};

// Removal needs the clock to be strictly past the duration. Four frames of 0.25 s add up to
// exactly 1, so the component survives frame 4 and goes in frame 5. Frames of 0.3 s reach 1.2 in
// frame 4, which has to write the final pose and remove the component together.
TEST_F(TweenSystemTest, ALinearMoveFollowsTheClockAndGoesOnlyOnceTheClockHasPassedItsEnd) {
    struct Frame {
        // The share of the movement covered after the frame; it stays at 1 when the clock
        // overshoots.
        float progress;
        bool present;
    };
    struct Case {
        const char* name;
        const char* object;
        float frameTime;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"0.25 s frames: the clock is exactly 1 in frame 4",
         "/Cube",
         0.25f,
         {{0.25f, true}, {0.5f, true}, {0.75f, true}, {1.0f, true}, {1.0f, false}}},
        {"0.3 s frames: the clock passes 1 in frame 4",
         "/Other Cube",
         0.3f,
         {{0.3f, true}, {0.6f, true}, {0.9f, true}, {1.0f, false}}},
    };
    const Vector3 m(4, -8, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has an object of its own, so no case begins with a pose or time line left by
        // the one before.
        const Ecs::Entity entity = EntityOf(c.object);
        const Engine::Ref<Engine::Transform> transform = TransformOf(c.object);
        const Vector3 p = transform->position();
        TweenExtensions::Tween(entity, false).Move(1.0f, m, &Easing::Linear).Start();
        HeadlessDriver frames(c.frameTime);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            frames.RunFrame();
            EXPECT_PRED_FORMAT3(VectorNear, p + m * c.frames[f].progress, transform->position(), 1e-5f);
            EXPECT_EQ(entity.HasComponent<TweenComp>(), c.frames[f].present);
        }
    }
}

// The three steps end at 0.25, 0.75 and 1 s. Frames 1 to 3 therefore show the end of the first
// move, frame 4 the end of the second, and frame 5, at 1.25 s, changes nothing but the component.
TEST_F(TweenSystemTest, AWaitKeepsTheTimeLineAliveAndThePoseWhereItWasWrittenLast) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Ecs::Entity other = EntityOf("/Other Cube");
    const Vector3 p = TransformOf("/Cube")->position();
    const Vector3 q = TransformOf("/Other Cube")->position();
    TweenExtensions::Tween(cube, false)
        .Move(0.25f, {2, 0, 0}, &Easing::Linear)
        .Wait(0.5f)
        .Move(0.25f, {0, 2, 0}, &Easing::Linear)
        .Start();
    // Lasts 1 s like the cube's sequence, which is why one column of expected presence serves both
    // entities.
    TweenExtensions::Tween(other, false).Wait(1.0f).Start();

    struct Frame {
        Vector3 cube;
        bool present;
    };
    const Frame expected[] = {
        {p + Vector3(2, 0, 0), true}, {p + Vector3(2, 0, 0), true},  {p + Vector3(2, 0, 0), true},
        {p + Vector3(2, 2, 0), true}, {p + Vector3(2, 2, 0), false},
    };
    HeadlessDriver frames(0.25f);
    for (const Frame& frame : expected) {
        frames.RunFrame();
        SCOPED_TRACE("frame " + std::to_string(frames.framesRun()));
        EXPECT_PRED_FORMAT3(VectorNear, frame.cube, TransformOf("/Cube")->position(), 1e-5f);
        EXPECT_EQ(cube.HasComponent<TweenComp>(), frame.present);
        EXPECT_EQ(other.HasComponent<TweenComp>(), frame.present) << "a wait alone lasts its second";
        EXPECT_EQ(TransformOf("/Other Cube")->position(), q);
    }
}

// With 0.2 s frames the clock reads 0.4 after two frames and 0.6 after the third, the first to
// reach 0.5. The second sequence starts before any frame has run, so its wait also ends at 0.5,
// and c follows a and b because it was added later.
TEST_F(TweenSystemTest, CallbacksOfOneTimeRunInTheFrameThatReachesItInBuildOrder) {
    const Ecs::Entity cube = EntityOf("/Cube");
    std::vector<std::string> calls;
    const auto record = [&calls, cube](const std::string& name) {
        // A call with another entity gets a marked name, which then fails the comparison of the
        // lists below.
        return [&calls, cube, name](Ecs::Entity e) {
            calls.push_back(name + (e == cube ? "" : " (wrong entity)"));
        };
    };
    // The empty callback between a and b has to be accepted and must not keep b from running.
    TweenExtensions::Tween(cube, false)
        .Wait(0.5f)
        .AddCallback(record("a"))
        .AddCallback({})
        .AddCallback(record("b"))
        .Start();
    TweenExtensions::Tween(cube, false).Wait(0.5f).AddCallback(record("c")).Start();

    HeadlessDriver frames(0.2f);
    frames.RunFrames(2);
    EXPECT_TRUE(calls.empty());
    frames.RunFrame();
    EXPECT_THAT(calls, ElementsAre("a", "b", "c"));
    frames.RunFrames(2);
    EXPECT_THAT(calls, ElementsAre("a", "b", "c")) << "each runs once";
    EXPECT_FALSE(cube.HasComponent<TweenComp>());
}

// Both sequences reach their last step at 1 s, in frame 4. The final pose of the move is written
// first, then the destroy step runs, and the callback behind it is no longer called although it is
// due at the same time.
TEST_F(TweenSystemTest, ADestroyStepFollowsTheFinalEvaluationAndStopsTheEntitysUpdate) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Engine::Ref<Engine::Transform> transform = TransformOf("/Cube");
    const Vector3 p = transform->position();
    const Vector3 m(0, 3, 0);
    bool ranAfter = false;
    TweenExtensions::Tween(cube, false).Move(1.0f, m, &Easing::Linear).DestroyEntity().Start();
    // Starts at the same time as the destroy step, after it in the list.
    TweenExtensions::Tween(cube, false).Wait(1.0f).AddCallback([&](Ecs::Entity) { ranAfter = true; }).Start();
    // Copied out during the update, because the transform no longer exists once the frame has
    // returned.
    Vector3 written;
    probe_->onUpdate = [&](ProbeSystem&) {
        // The reference tests false after its object is destroyed, so a later update keeps the
        // last copy.
        if (transform) {
            written = transform->position();
        }
    };

    HeadlessDriver frames(0.25f);
    frames.RunFrames(3);
    EXPECT_TRUE(cube.IsAlive());
    frames.RunFrame();
    EXPECT_FALSE(cube.IsAlive());
    EXPECT_PRED_FORMAT3(VectorNear, p + m, written, 1e-5f) << "the pose of the last frame is written";
    EXPECT_FALSE(ranAfter);
    EXPECT_FALSE(transform) << "the object goes at the end of the frame";
}

// Neither step has a duration, so both callbacks are due in the first frame. The first ends the
// entity, which must cancel the second without cutting short the one still running.
TEST_F(TweenSystemTest, ACallbackMayDestroyItsOwnEntityAndFinishItsWork) {
    const Ecs::Entity cube = EntityOf("/Cube");
    std::vector<std::string> calls;
    // Captured by value: the call's own copy must outlive the time line it ends.
    const std::string name = "a name long enough to live on the heap, not in the string itself";
    TweenExtensions::Tween(cube, false)
        .AddCallback([&calls, name](Ecs::Entity e) {
            // Comes before the push, so that the captured name is read when the entity is already
            // gone.
            e.Destroy();
            calls.push_back(name);
        })
        .AddCallback([&calls](Ecs::Entity) { calls.push_back("after"); })
        .Start();
    driver_.RunFrame();
    EXPECT_FALSE(cube.IsAlive());
    EXPECT_THAT(calls, ElementsAre(name));
}

// The destroy steps are due at 0.5 s and 1 s, in frames 2 and 4. Losing the first entity in frame
// 2 must not make the pass skip the other one, which by then has covered half of its movement,
// 0.5.
TEST_F(TweenSystemTest, DestroyStepsOnTwoTimeLinesCompleteAtTheirOwnTimes) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Ecs::Entity other = EntityOf("/Other Cube");
    TweenExtensions::Tween(cube, false).Move(0.5f, {1, 0, 0}, &Easing::Linear).DestroyEntity().Start();
    TweenExtensions::Tween(other, false).Move(1.0f, {1, 0, 0}, &Easing::Linear).DestroyEntity().Start();
    const Vector3 q = TransformOf("/Other Cube")->position();

    HeadlessDriver frames(0.25f);
    frames.RunFrames(2);
    EXPECT_FALSE(cube.IsAlive());
    EXPECT_TRUE(other.IsAlive());
    EXPECT_PRED_FORMAT3(VectorNear, q + Vector3(0.5f, 0, 0), TransformOf("/Other Cube")->position(), 1e-5f)
        << "the later row played on in the frame the first was destroyed";
    frames.RunFrames(2);
    EXPECT_FALSE(other.IsAlive());
}

// The cube's callback is due at time 0 and destroys an entity whose own time line is waiting for
// its first evaluation. The pass has to leave that one out and carry on, with the cube itself
// unharmed.
TEST_F(TweenSystemTest, AnEntityEndedByAnEarlierEntitysCompletionIsPassedOver) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Ecs::Entity other = EntityOf("/Other Cube");
    TweenExtensions::Tween(cube, false).AddCallback([other](Ecs::Entity) { other.Destroy(); }).Start();
    TweenExtensions::Tween(other, false).Move(1.0f, {1, 0, 0}, &Easing::Linear).Start();
    const Engine::Ref<Engine::Transform> otherTransform = TransformOf("/Other Cube");

    driver_.RunFrame();
    EXPECT_FALSE(other.IsAlive());
    // The bound object goes with its entity, before the frame returns.
    EXPECT_FALSE(otherTransform);
    EXPECT_TRUE(cube.IsAlive());
}

// The scale step has no length, so it starts and ends at 1 s, together with the end of the move
// and the unbinding. Frame 4 must write both final values before the entity goes.
TEST_F(TweenSystemTest, AnUnbindStepEndsTheEntityAndLeavesTheObjectAtItsLastPose) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Engine::Ref<Engine::Transform> transform = TransformOf("/Cube");
    const Vector3 p = transform->position();
    TweenExtensions::Tween(cube, false)
        .Move(1.0f, {0, 0, 5}, &Easing::Linear)
        .ScaleTo(0.0f, {2, 2, 2}, &Easing::Linear)
        .UnbindEntity()
        .Start();

    HeadlessDriver frames(0.25f);
    frames.RunFrames(4);
    EXPECT_FALSE(cube.IsAlive());
    // An assertion that stops the test, since the next line dereferences the transform.
    ASSERT_TRUE(transform);
    EXPECT_FALSE(transform->sceneObject()->GetBehaviour<SceneObjectEntity>());
    // Two more frames show that the object was not just waiting for removal and that nothing moves
    // it any longer.
    frames.RunFrames(2);
    ASSERT_TRUE(transform) << "the object stays in the scene";
    EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(0, 0, 5), transform->position(), 1e-5f);
    EXPECT_EQ(transform->localScale(), Vector3(2, 2, 2));
}

// The first sequence moves until 0.25 s, waits until 0.5 and turns until 0.75. The second also
// starts at 0, so its scale is complete in frame 1 along with the move. Frame 4 passes 0.75 and
// removes TweenComp, but not the LocalTweenComp tag.
TEST_F(TweenSystemTest, ALocalTimeLineDrivesTheLocalPoseAndKeepsItsTagForLaterSequences) {
    const Ecs::Entity child = EntityOf("/Parent/Child");
    const Engine::Ref<Engine::Transform> transform = TransformOf("/Parent/Child");
    const Quaternion turn = Quaternion::Euler(90, 0, 0);
    const Vector3 localStart = transform->localPosition();
    TweenExtensions::Tween(child, true)
        .Move(0.25f, {0, 0, 1}, &Easing::Linear)
        .Wait(0.25f)
        .Rotate(0.25f, turn, &Easing::Linear)
        .Start();
    TweenExtensions::Tween(child, true).ScaleTo(0.25f, {3, 3, 3}, &Easing::Linear).Start();

    HeadlessDriver frames(0.25f);
    frames.RunFrame();
    EXPECT_PRED_FORMAT3(VectorNear, localStart + Vector3(0, 0, 1), transform->localPosition(), 1e-5f);
    EXPECT_EQ(transform->localScale(), Vector3(3, 3, 3)) << "scale is local";
    frames.RunFrames(2);
    EXPECT_PRED_FORMAT3(SameRotation, turn, transform->localRotation(), 1e-3);
    EXPECT_PRED_FORMAT3(VectorNear, localStart + Vector3(0, 0, 1), transform->localPosition(), 1e-5f);
    frames.RunFrame();
    EXPECT_FALSE(child.HasComponent<TweenComp>());
    EXPECT_TRUE(child.HasComponent<LocalTweenComp>()) << "the system leaves the tag";

    // A world sequence on the same object, after the local one: the tag stays, so the local pass plays
    // it, writing the world pose its factory captured into the local pose.
    const Vector3 worldStart = transform->position();
    TweenExtensions::Tween(child, false).Move(0.25f, {0, 0, 1}, &Easing::Linear).Start();
    EXPECT_TRUE(child.HasComponent<LocalTweenComp>());
    frames.RunFrames(2);
    EXPECT_PRED_FORMAT3(VectorNear, worldStart + Vector3(0, 0, 1), transform->localPosition(), 1e-4f);
}

// After one 0.1 s frame a fifth of each 0.5 s punch has run. The scale has come back a fifth of
// the way from 2 to 1, to 1.8, and the offset of the position has shrunk from 1 to 0.8. Frame 5
// reaches the end, with both at their starting values, and frame 6 finds the time line over.
TEST_F(TweenSystemTest, APunchJumpsInItsFirstFrameAndEasesBack) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Ecs::Entity other = EntityOf("/Other Cube");
    const Vector3 q = TransformOf("/Other Cube")->position();
    TweenExtensions::Tween(cube, false).PunchScale(0.5f, {2, 2, 2}, &Easing::Linear).Start();
    TweenExtensions::Tween(other, false).PunchMove(0.5f, {0, 1, 0}, &Easing::Linear).Start();

    HeadlessDriver frames(0.1f);
    frames.RunFrame();
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1.8f, 1.8f, 1.8f), TransformOf("/Cube")->localScale(), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, q + Vector3(0, 0.8f, 0), TransformOf("/Other Cube")->position(), 1e-5f);
    frames.RunFrames(4);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1, 1, 1), TransformOf("/Cube")->localScale(), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, q, TransformOf("/Other Cube")->position(), 1e-5f);
    frames.RunFrame();
    EXPECT_FALSE(cube.HasComponent<TweenComp>());
}

// Five keys over 0.4 s leave four gaps of 0.1 s, so every 0.1 s frame lands on a key: three random
// ones, then the start position again.
TEST_F(TweenSystemTest, AShakeWalksItsSeededKeysAtEqualSpacingAndEndsWhereItBegan) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Vector3 p = TransformOf("/Cube")->position();
    Engine::Random::InitState(11);
    TweenExtensions::Tween(cube, false).ShakePosition(0.4f, 0.25f, 0.5f, 5).Start();
    // The same seed replays the draws made while the shake was built. This holds only while both
    // sides draw in the same order, for each key the direction and then the distance.
    Engine::Random::InitState(11);
    std::vector<Vector3> keys = {p};
    for (int i = 0; i < 3; ++i) {
        // Needs a statement of its own: within one expression the order of the two draws would be
        // unspecified.
        const Vector3 direction = Engine::Random::OnUnitSphere();
        keys.push_back(p + direction * Engine::Random::Range(0.25f, 0.5f));
    }
    keys.push_back(p);

    HeadlessDriver frames(0.1f);
    // Starts at 1, as key 0 is the position before the first frame.
    for (std::size_t key = 1; key < keys.size(); ++key) {
        frames.RunFrame();
        SCOPED_TRACE("key " + std::to_string(key));
        EXPECT_PRED_FORMAT3(VectorNear, keys[key], TransformOf("/Cube")->position(), 1e-5f);
    }
}

// The five steps take 0.25 s together, less than the single 0.3 s frame, so the time line also
// goes in that frame. MoveTo is absolute and leaves no trace of the first move. The jump returns
// to where it began, so it must have been built from the predicted (0, 7, 0), as no frame had run
// by then.
TEST_F(TweenSystemTest, OneLongFrameStartsAndCompletesEveryTweenItSpansInOrder) {
    const Ecs::Entity cube = EntityOf("/Cube");
    TweenExtensions::Tween(cube, false)
        .Move(0.05f, {1, 0, 0}, &Easing::SmoothStart3)
        .MoveTo(0.05f, {0, 7, 0}, &Easing::ElasticOut)
        .Rotate(0.05f, Quaternion::Euler(0, 90, 0), &Easing::BounceOut)
        .ScaleTo(0.05f, {2, 3, 4}, &Easing::Linear)
        .Jump(0.05f, {0, 5, 0})
        .Start();
    HeadlessDriver frames(0.3f);
    frames.RunFrame();
    EXPECT_FALSE(cube.HasComponent<TweenComp>());
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 7, 0), TransformOf("/Cube")->position(), 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), TransformOf("/Cube")->rotation(), 1e-3);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 3, 4), TransformOf("/Cube")->localScale(), 1e-5f);
}

// Each step takes two frames of 0.075 s: from 1 to 2 by way of 1.5, then from 2 to 1.5 by way of
// 1.75. The second step must start from the end of the first, not from the scale at the time of
// building.
TEST_F(TweenSystemTest, AButtonPopPassesTwiceItsSizeAtAFifteenthAndSettlesAtOneAndAHalf) {
    // As a newspaper hitting a barrier button makes it: a new binding, scale 1, two linear steps.
    const Engine::Ref<Engine::SceneObject> button = Object("/Button");
    const Ecs::Entity entity = SceneObjectEntity::BindSceneObjectToEntity(World(), button);
    // Has to precede the sequence, whose first frame is expected half way between 1 and 2.
    button->transform()->SetLocalScale(Vector3::one);
    TweenExtensions::Tween(entity, false)
        .ScaleTo(0.15f, {2, 2, 2}, &Easing::Linear)
        .ScaleTo(0.15f, {1.5f, 1.5f, 1.5f}, &Easing::Linear)
        .Start();

    struct Frame {
        float scale;
        bool present;
    };
    const Frame expected[] = {{1.5f, true}, {2.0f, true}, {1.75f, true}, {1.5f, true}, {1.5f, false}};
    HeadlessDriver frames(0.075f);
    for (const Frame& frame : expected) {
        frames.RunFrame();
        SCOPED_TRACE("frame " + std::to_string(frames.framesRun()));
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * frame.scale, button->transform()->localScale(), 1e-5f);
        EXPECT_EQ(entity.HasComponent<TweenComp>(), frame.present);
    }
}

// Both sequences start at 0, so the total is the longer one, 2 s, and not the sum of 3. At 1 s the
// move is done and the scale is half way from 1 to 3. Frame 8 lands on exactly 2 s, which leaves
// the removal to frame 9.
TEST_F(TweenSystemTest, TwoStartsBeforeTheFirstPassShareOneClock) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Vector3 p = TransformOf("/Cube")->position();
    TweenExtensions::Tween(cube, false).Move(1.0f, {0, 2, 0}, &Easing::Linear).Start();
    TweenExtensions::Tween(cube, false).ScaleTo(2.0f, {3, 3, 3}, &Easing::Linear).Start();
    EXPECT_EQ(cube.GetComponent<TweenComp>().totalTweenDuration, 2.0f);

    HeadlessDriver frames(0.25f);
    frames.RunFrames(4);
    EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(0, 2, 0), TransformOf("/Cube")->position(), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 2, 2), TransformOf("/Cube")->localScale(), 1e-5f);
    frames.RunFrames(4);
    EXPECT_TRUE(cube.HasComponent<TweenComp>());
    frames.RunFrame();
    EXPECT_FALSE(cube.HasComponent<TweenComp>());
}

// The second sequence joins at clock 0.25 and so runs until 1.25. Its scale from 1 to 3 is a
// quarter done in frame 2, at 1.5, three quarters in frame 4, at 2.5, and complete in frame 5;
// frame 6 removes the component.
TEST_F(TweenSystemTest, ASequenceStartedOnAPlayingTimeLineStartsAtItsClock) {
    const Ecs::Entity cube = EntityOf("/Cube");
    const Vector3 p = TransformOf("/Cube")->position();
    std::vector<std::string> calls;
    TweenExtensions::Tween(cube, false)
        .AddCallback([&](Ecs::Entity) { calls.push_back("a"); })
        .Move(1.0f, {0, 2, 0}, &Easing::Linear)
        .Start();
    HeadlessDriver frames(0.25f);
    frames.RunFrame();
    // Callback b is due at 0.25, a time the clock has already reached, and still has to run in the
    // next frame.
    TweenExtensions::Tween(cube, false)
        .AddCallback([&](Ecs::Entity) { calls.push_back("b"); })
        .ScaleTo(1.0f, {3, 3, 3}, &Easing::Linear)
        .Start();
    EXPECT_EQ(cube.GetComponent<TweenComp>().totalTweenDuration, 1.25f);

    frames.RunFrame();
    EXPECT_THAT(calls, ElementsAre("a", "b")) << "neither lost nor run twice";
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1.5f, 1.5f, 1.5f), TransformOf("/Cube")->localScale(), 1e-5f);
    frames.RunFrames(2);
    EXPECT_PRED_FORMAT3(VectorNear, p + Vector3(0, 2, 0), TransformOf("/Cube")->position(), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2.5f, 2.5f, 2.5f), TransformOf("/Cube")->localScale(), 1e-5f);
    frames.RunFrame();
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3, 3, 3), TransformOf("/Cube")->localScale(), 1e-5f);
    EXPECT_TRUE(cube.HasComponent<TweenComp>());
    frames.RunFrame();
    EXPECT_FALSE(cube.HasComponent<TweenComp>());
    EXPECT_THAT(calls, ElementsAre("a", "b"));
}

// The callback is due at 0.5 s, in frame 2, when the time line has nothing else left. The sequence
// it starts runs from 0.5 to 1 s: half way in frame 3, at scale 2, and complete in frame 4. The
// component must therefore outlive its first total of 0.5 s and go in frame 5.
TEST_F(TweenSystemTest, ACompletionMayChainTheNextSequenceOnItsOwnEntity) {
    const Ecs::Entity cube = EntityOf("/Cube");
    TweenExtensions::Tween(cube, false)
        .Move(0.5f, {2, 0, 0}, &Easing::Linear)
        .AddCallback([](Ecs::Entity e) {
            // Extends the very time line whose completion is being run, so the steps may change
            // during the call.
            TweenExtensions::Tween(e, false).ScaleTo(0.5f, {3, 3, 3}, &Easing::Linear).Start();
        })
        .Start();

    HeadlessDriver frames(0.25f);
    frames.RunFrames(3);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 2, 2), TransformOf("/Cube")->localScale(), 1e-5f);
    frames.RunFrame();
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3, 3, 3), TransformOf("/Cube")->localScale(), 1e-5f);
    EXPECT_TRUE(cube.HasComponent<TweenComp>());
    frames.RunFrame();
    EXPECT_FALSE(cube.HasComponent<TweenComp>());
}

}  // namespace
}  // namespace Zelto::Tween
