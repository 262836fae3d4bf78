/*
 * Checks each kind of tween by sampling it on a pose filled with marker values, which shows both
 * the value it writes and the channels it leaves alone. Interpolation gives the pose at a time
 * from 0 to 1, and prediction gives the pose the tween expects to leave behind. Random shakes are
 * checked by seeding the generator again and repeating the same draws. The remaining tests cover
 * kinds that act only on completion and the preconditions of the factories.
 */
#include "easing/easing.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/support/assertion_failure.h"
#include "tween/kinds/destroy_entity_tween.h"
#include "tween/kinds/jump_tween.h"
#include "tween/kinds/position_tween.h"
#include "tween/kinds/rotation_swing_tween.h"
#include "tween/kinds/rotation_tween.h"
#include "tween/kinds/scale_tween.h"
#include "tween/kinds/shake_pos_tween.h"
#include "tween/kinds/shake_scale_tween.h"
#include "tween/kinds/tween_callback.h"
#include "tween/kinds/unbind_entity_tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Zelto::Tween {

/// Reaches the shake's private second sampling.
struct ShakeScaleTweenTestAccess {
    // This struct stands outside the unnamed namespace so that it is the very type that is granted
    // access to the private method.
    static Engine::Vector3 GetScale(const ShakeScaleTween& tween, float t) { return tween.GetScale(t); }
};

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;

/// A pose whose every channel is recognisable, to see which one a tween writes.
struct Pose {
    // The markers differ from what the tests expect a tween to write, so an unwanted write shows
    // up as a changed value.
    Vector3 pos{9, 9, 9};
    Quaternion rot = Quaternion::Euler(0, 0, 33);
    Vector3 scale{7, 7, 7};
};

// Each call starts from fresh markers, so samples of the same tween do not influence one another.
Pose At(Tween& tween, float t) {
    Pose pose;
    tween.Interpolate(pose.pos, pose.rot, pose.scale, t);
    return pose;
}

// A kind that makes no prediction hands back the markers unchanged.
Pose Predicted(Tween& tween) {
    Pose pose;
    tween.Predict(pose.pos, pose.rot, pose.scale);
    return pose;
}

TEST(TweenKinds, PositionScaleAndJumpWriteOnlyTheirChannel) {
    const Pose untouched;
    struct Case {
        const char* name;
        std::shared_ptr<Tween> tween;
        float t;
        Vector3 pos;
        Vector3 scale;
        Pose predicted;
    };
    // A jump adds this height along a parabola that is 0 at both ends and full in the middle: 4 *
    // 0.25 * 0.75 = 0.75 of it at a quarter of the time, hence y = 3.
    const Vector3 jump(0, 4, 0);
    // Move adds its amount to the start, so z at 0.25 is 3 + 0.25 * 4 = 4 and is predicted as 7.
    // Scale multiplies per axis: (2, 2, 2) by (1, 0.5, 3) ends at (2, 1, 6) and passes (2, 1.5, 4)
    // half way. SmoothStart2 squares the time, so half the time covers a quarter of the 8 units.
    // JumpTo adds the height to the straight line between its ends, and a jump predicts its
    // landing point.
    const Case cases[] = {
        {"Move (1, 2, 3) by (0, 0, 4) at 0.25",
         PositionTween::Move({1, 2, 3}, {0, 0, 4}, &Easing::Linear),
         0.25f,
         {1, 2, 4},
         untouched.scale,
         {{1, 2, 7}, untouched.rot, untouched.scale}},
        {"MoveTo with SmoothStart2 at 0.5",
         PositionTween::MoveTo({0, 0, 0}, {8, 0, 0}, &Easing::SmoothStart2),
         0.5f,
         {2, 0, 0},
         untouched.scale,
         {{8, 0, 0}, untouched.rot, untouched.scale}},
        {"Scale (2, 2, 2) by (1, 0.5, 3) at 0.5",
         ScaleTween::Scale({2, 2, 2}, {1, 0.5f, 3}, &Easing::Linear),
         0.5f,
         untouched.pos,
         {2, 1.5f, 4},
         {untouched.pos, untouched.rot, {2, 1, 6}}},
        {"ScaleTo at 1",
         ScaleTween::ScaleTo({1, 1, 1}, {3, 2, 1}, &Easing::SmoothStop3),
         1.0f,
         untouched.pos,
         {3, 2, 1},
         {untouched.pos, untouched.rot, {3, 2, 1}}},
        {"Jump at 0",
         JumpTween::Jump({1, 0, 0}, jump),
         0.0f,
         {1, 0, 0},
         untouched.scale,
         {{1, 0, 0}, untouched.rot, untouched.scale}},
        {"Jump at 0.25",
         JumpTween::Jump({1, 0, 0}, jump),
         0.25f,
         {1, 3, 0},
         untouched.scale,
         {{1, 0, 0}, untouched.rot, untouched.scale}},
        {"Jump at 0.5",
         JumpTween::Jump({1, 0, 0}, jump),
         0.5f,
         {1, 4, 0},
         untouched.scale,
         {{1, 0, 0}, untouched.rot, untouched.scale}},
        {"Jump at 0.75",
         JumpTween::Jump({1, 0, 0}, jump),
         0.75f,
         {1, 3, 0},
         untouched.scale,
         {{1, 0, 0}, untouched.rot, untouched.scale}},
        {"Jump at 1",
         JumpTween::Jump({1, 0, 0}, jump),
         1.0f,
         {1, 0, 0},
         untouched.scale,
         {{1, 0, 0}, untouched.rot, untouched.scale}},
        {"JumpTo at 0.5",
         JumpTween::JumpTo({0, 0, 0}, {4, 0, 2}, jump),
         0.5f,
         {2, 4, 1},
         untouched.scale,
         {{4, 0, 2}, untouched.rot, untouched.scale}},
        {"JumpTo at 1",
         JumpTween::JumpTo({0, 0, 0}, {4, 0, 2}, jump),
         1.0f,
         {4, 0, 2},
         untouched.scale,
         {{4, 0, 2}, untouched.rot, untouched.scale}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pose got = At(*c.tween, c.t);
        EXPECT_PRED_FORMAT3(VectorNear, c.pos, got.pos, 1e-5f);
        EXPECT_PRED_FORMAT3(VectorNear, c.scale, got.scale, 1e-5f);
        // None of these kinds may touch the rotation, so it is compared exactly, without a
        // tolerance.
        EXPECT_EQ(got.rot, untouched.rot);
        const Pose predicted = Predicted(*c.tween);
        EXPECT_PRED_FORMAT3(VectorNear, c.predicted.pos, predicted.pos, 1e-5f);
        EXPECT_PRED_FORMAT3(VectorNear, c.predicted.scale, predicted.scale, 1e-5f);
        EXPECT_EQ(predicted.rot, untouched.rot);
    }
}

TEST(TweenKinds, EasedKindsFollowAnOvershootingCurveBeyondTheirEnd) {
    // ElasticOut(0.2) is 1.25.
    const auto move = PositionTween::MoveTo({0, 0, 0}, {4, 0, 0}, &Easing::ElasticOut);
    // 1.25 times the 4 units is 5, so the factor must not be clamped to 1 on the way.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(5, 0, 0), At(*move, 0.2f).pos, 1e-5f);
    const auto scale = ScaleTween::ScaleTo({1, 1, 1}, {3, 3, 3}, &Easing::ElasticOut);
    // The curve scales the difference from the start: 1 + 1.25 * 2 = 3.5.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3.5f, 3.5f, 3.5f), At(*scale, 0.2f).scale, 1e-5f);
}

TEST(TweenKinds, RotationTurnsFromItsStartOnTheLeftAndOvershootsWithItsCurve) {
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    const Quaternion amount = Quaternion::Euler(0, 0, 80);
    const auto rotate = RotationTween::Rotate(start, amount, &Easing::ElasticOut);
    // Rotations do not commute. With a start turned about y and an amount about z, the opposite
    // order of the product would give another end and fail here.
    EXPECT_PRED_FORMAT3(SameRotation, amount * start, rotate->endRot, 1e-3);
    EXPECT_PRED_FORMAT3(SameRotation, start, At(*rotate, 0.0f).rot, 1e-3);
    // 1.25 of the way: a quarter of the turn beyond the end.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 0, 100) * start, At(*rotate, 0.2f).rot, 1e-2);
    EXPECT_PRED_FORMAT3(SameRotation, amount * start, At(*rotate, 1.0f).rot, 1e-3);
    EXPECT_PRED_FORMAT3(SameRotation, amount * start, Predicted(*rotate).rot, 1e-3);
    // Only the rotation channel is written.
    EXPECT_EQ(At(*rotate, 0.5f).pos, Pose{}.pos);

    const auto rotateTo = RotationTween::RotateTo(start, Quaternion::identity, &Easing::Linear);
    // RotateTo takes the end itself rather than an amount, so half way from 30 degrees to none is
    // 15.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 15, 0), At(*rotateTo, 0.5f).rot, 1e-3);
}

TEST(TweenKinds, SwingDecaysAboutItsMiddleAndEndsThere) {
    const Quaternion mid = Quaternion::Euler(10, 20, 0);
    // Five periods over the whole time make each one 0.2 long, which is where the sample times
    // below come from.
    const auto swing = RotationSwingTween::Swing(mid, Quaternion::Euler(0, 0, 45), 5);
    // At the start of each of the five periods, and at the end, half way between the two sides.
    for (const float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_PRED_FORMAT3(SameRotation, mid, At(*swing, t).rot, 0.05);
    }
    // A quarter into the first period the full side -q, three quarters in the side q; the amplitude
    // has shrunk by SmoothStop2 of the time.
    const float quarter = 45.0f * (1.0f - Easing::SmoothStop2(0.05f));
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 0, -quarter) * mid, At(*swing, 0.05f).rot, 0.05);
    const float threeQuarters = 45.0f * (1.0f - Easing::SmoothStop2(0.15f));
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 0, threeQuarters) * mid, At(*swing, 0.15f).rot,
                        0.05);
    // A swing predicts nothing: the marker rotation stays, not the middle it ends at.
    const Pose predicted = Predicted(*swing);
    EXPECT_EQ(predicted.rot, Pose{}.rot);
}

TEST(TweenKinds, ShakePositionDrawsADirectionThenADistanceForEachInnerKey) {
    const Vector3 start(1, 2, 3);
    Engine::Random::InitState(42);
    const auto shake = ShakePosTween::Shake(start, 0.25f, 0.5f, 5);

    // The same seed replays the same numbers, so the loop below must draw in the same order as the
    // shake does. Taking the distance before the direction would give other keys.
    Engine::Random::InitState(42);
    std::vector<Vector3> expected = {start};
    // Five samples have three inner keys; the first and last are the start itself and take no
    // random draws.
    for (int i = 0; i < 3; ++i) {
        const Vector3 direction = Engine::Random::OnUnitSphere();
        const float distance = Engine::Random::Range(0.25f, 0.5f);
        expected.push_back(start + direction * distance);
    }
    expected.push_back(start);
    ASSERT_EQ(shake->positions, expected);
    for (std::size_t i = 1; i < 4; ++i) {
        // The direction has length 1, so the offset's length is the drawn distance, give or take
        // rounding.
        const float distance = (shake->positions[i] - start).Magnitude();
        EXPECT_GE(distance, 0.25f - 1e-6f);
        EXPECT_LE(distance, 0.5f + 1e-6f);
    }
    EXPECT_EQ(At(*shake, 0.0f).pos, start);
    EXPECT_EQ(At(*shake, 1.0f).pos, start);
    // Five keys span four segments, so t = 0.375 is 1.5 segments in, midway between keys 1 and 2.
    EXPECT_PRED_FORMAT3(VectorNear, (expected[1] + expected[2]) * 0.5f, At(*shake, 0.375f).pos, 1e-5f);
    EXPECT_EQ(Predicted(*shake).pos, Pose{}.pos);
}

TEST(TweenKinds, ShakeScaleDrawsOneFactorPerInnerKey) {
    const Vector3 start(2, 1, 4);
    Engine::Random::InitState(7);
    const auto shake = ShakeScaleTween::Shake(start, -0.2f, 0.3f, 4);

    Engine::Random::InitState(7);
    const float first = Engine::Random::Range(-0.2f, 0.3f);
    const float second = Engine::Random::Range(-0.2f, 0.3f);
    // One factor serves all three axes, which keeps the proportions of the start. Draws from -0.2
    // to 0.3 scale it by 0.8 to 1.3.
    const std::vector<Vector3> expected = {start, start * (1.0f + first), start * (1.0f + second), start};
    EXPECT_EQ(shake->scalePoints, expected);
    EXPECT_EQ(At(*shake, 0.0f).scale, start);
    EXPECT_EQ(At(*shake, 1.0f).scale, start);
    EXPECT_EQ(At(*shake, 0.5f).pos, Pose{}.pos);
    EXPECT_EQ(Predicted(*shake).scale, Pose{}.scale);
}

TEST(TweenKinds, ShakeScaleGetScaleSpreadsTheKeysOverCTimesTheTime) {
    // Four keys: x = 4t, so key i stands at t = i / 4 and the last is held from t = 3/4 on.
    const ShakeScaleTween shake({Vector3(0, 0, 0), Vector3(4, 4, 4), Vector3(8, 0, 8), Vector3(0, 0, 0)});
    struct Case {
        float t;
        Vector3 scale;
    };
    // At t = 0.625, x is 2.5, half way from (8, 0, 8) to zero, hence (4, 0, 4). A time below 0 is
    // held at the first key.
    const Case cases[] = {
        {0.0f, {0, 0, 0}},   {0.125f, {2, 2, 2}}, {0.25f, {4, 4, 4}}, {0.5f, {8, 0, 8}},
        {0.625f, {4, 0, 4}}, {0.75f, {0, 0, 0}},  {1.0f, {0, 0, 0}},  {-0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(ShakeScaleTweenTestAccess::GetScale(shake, c.t), c.scale);
    }
    // With a single key there is no neighbour to blend with, so that key is returned at any time.
    const ShakeScaleTween single({Vector3(1, 2, 3)});
    EXPECT_EQ(ShakeScaleTweenTestAccess::GetScale(single, 0.5f), Vector3(1, 2, 3));
}

TEST(TweenKinds, ShakesOfOneOrTwoSamplesDoNotMove) {
    // One or two samples leave no inner key, so nothing random enters. The range of 1 to 2 is wide
    // enough that any stray offset would be plain to see.
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        const auto position = ShakePosTween::Shake({1, 2, 3}, 1.0f, 2.0f, n);
        const auto scale = ShakeScaleTween::Shake({1, 2, 3}, 1.0f, 2.0f, n);
        for (const float t : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(At(*position, t).pos, Vector3(1, 2, 3));
            EXPECT_EQ(At(*scale, t).scale, Vector3(1, 2, 3));
        }
    }
}

TEST(TweenKinds, KindsThatActOnlyAtTheEndLeaveThePoseAlone) {
    int calls = 0;
    Ecs::Entity seen = Ecs::Entity::Null;
    const std::shared_ptr<Tween> kinds[] = {
        std::make_shared<TweenCallback>([&](Ecs::Entity e) {
            ++calls;
            seen = e;
        }),
        DestroyEntityTween::DestroyEntity(),
        UnbindEntityTween::Unbind(),
    };
    // Sampling and predicting must not fire the callback either: the count checked below is 1
    // after a single completion.
    for (const auto& tween : kinds) {
        const Pose at = At(*tween, 0.5f);
        const Pose predicted = Predicted(*tween);
        EXPECT_EQ(at.pos, Pose{}.pos);
        EXPECT_EQ(at.scale, Pose{}.scale);
        EXPECT_EQ(at.rot, Pose{}.rot);
        EXPECT_EQ(predicted.pos, Pose{}.pos);
        EXPECT_EQ(predicted.rot, Pose{}.rot);
    }
    const Ecs::Entity entity{3, 1, nullptr};
    // The callback receives the entity handed to the completion call.
    kinds[0]->OnComplete(entity);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, entity);

    // An empty callback has to be skipped, not called.
    TweenCallback empty({});
    empty.OnComplete(entity);  // completes without effect
    // Both temporaries are alive during the comparison, so different pointers mean two separate
    // tweens.
    EXPECT_NE(DestroyEntityTween::DestroyEntity(), DestroyEntityTween::DestroyEntity()) << "a tween per call";
}

#ifndef NDEBUG
// This test is built only where assertions are active. The handler set in the test main turns a
// failed one into the exception expected here.
TEST(TweenKinds, EasedKindsNeedACurveAndShakesASample) {
    // A shake needs at least one sample, since its first key is the start.
    EXPECT_THROW((void)ShakePosTween::Shake({}, 1.0f, 2.0f, 0), TestSupport::AssertionFailure);
    EXPECT_THROW((void)ShakeScaleTween::Shake({}, 1.0f, 2.0f, 0), TestSupport::AssertionFailure);
    // The empty braces in last place stand for a missing easing curve, which is refused when the
    // tween is made, not at its first sample.
    EXPECT_THROW((void)PositionTween::Move({}, {1, 0, 0}, {}), TestSupport::AssertionFailure);
    EXPECT_THROW((void)RotationTween::RotateTo({}, Quaternion::identity, {}), TestSupport::AssertionFailure);
    EXPECT_THROW((void)ScaleTween::ScaleTo({}, {1, 1, 1}, {}), TestSupport::AssertionFailure);
}
#endif

}  // namespace
}  // namespace Zelto::Tween
