/*
 * Pins the throw and jump arithmetic of GameMath, first with exact values worked by hand, then
 * with round trips in which a speed solved for an end point is fed back into the matching position
 * formula. Scalar gravity is passed as a positive number that pulls down, while the trajectory
 * functions take a signed gravity vector. No test here needs a scene or a frame.
 */
#include "game/throw/game_math.h"

#include "engine/math/vector3.h"
#include "game/shared/constants.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace ZeltoGame {
namespace {

using Engine::Vector3;

using Engine::Testing::VectorNear;

TEST(GameMath, FormulasGiveTheirPinnedValues) {
    // t = 15 / 30 = 0.5: height 2 + 0.5 * 10 - 25 * 0.25.
    EXPECT_EQ(GameMath::PredictPos({1, 7, 2}, {0.6f, 0, 0.8f}, 15, 30, 2, 10, 50), Vector3(10, 0.75f, 14));
    // The speed is (0 - 2) / 0.5 + 50 * 0.5 / 2 = -4 + 12.5 = 8.5. The next line puts it back: 2 +
    // 8.5 * 0.5 - 25 * 0.25 = 0.
    EXPECT_EQ(GameMath::PredictInitYVel(2, 0, 50, 0.5f), 8.5f);
    EXPECT_EQ(GameMath::PredictYPos(2, 8.5f, 50, 0.5f), 0.0f);
    // The upward speed has to cancel half the pull over the flight, 10 * 2 / 2 = 10, while x needs
    // 10 / 2 = 5.
    EXPECT_EQ(GameMath::TrajectoryGetStartVelocity({0, 0, 0}, {10, 0, 0}, {0, -10, 0}, 2), Vector3(5, 10, 0));
    EXPECT_EQ(GameMath::TrajectoryPredictPos({1, 2, 3}, {5, 10, 0}, {0, -10, 0}, 2), Vector3(11, 2, 3));
}

TEST(GameMath, PredictPosStartsAtStartYWhateverTheStartHeight) {
    // The 99 in the start position is ignored: a distance of 0 means a time of 0, and the height
    // is then the separate 2.5 argument.
    EXPECT_EQ(GameMath::PredictPos({3, 99, -4}, {0, 5, 1}, 0, 30, 2.5f, 12, 50), Vector3(3, 2.5f, -4));
}

TEST(GameMath, AnArcWithTheFittedVerticalSpeedEndsAtItsHeight) {
    struct Arc {
        float startY;
        float endY;
        float duration;
    };
    for (const Arc arc : {Arc{2.5f, 0, 0.875f}, Arc{2.5f, 0, 1.784f}, Arc{1, 3, 0.25f}, Arc{0, 0, 0.0833f}}) {
        SCOPED_TRACE(arc.duration);
        const float v = GameMath::PredictInitYVel(arc.startY, arc.endY, Constants::Gravity, arc.duration);
        // PredictPos takes a distance, not a time, so passing speed times duration makes its inner
        // time equal the duration that v was fitted for.
        const Vector3 end = GameMath::PredictPos({0, 0, 0}, {0, 0, 1}, Constants::StartSpeedXZ * arc.duration,
                                                 Constants::StartSpeedXZ, arc.startY, v, Constants::Gravity);
        EXPECT_NEAR(end.y, arc.endY, 1e-5f);
        EXPECT_NEAR(end.z, Constants::StartSpeedXZ * arc.duration, 1e-5f);
        EXPECT_NEAR(GameMath::PredictYPos(arc.startY, v, Constants::Gravity, arc.duration), arc.endY, 1e-5f);
    }
}

TEST(GameMath, AStartVelocityReachesItsEndPoint) {
    const Vector3 start{1, 2, 3};
    const Vector3 end{-7, 0.5f, 40};
    const Vector3 gravity{0, -9.81f, 0};
    for (const float duration : {0.3f, 1.0f, 2.75f}) {
        SCOPED_TRACE(duration);
        EXPECT_PRED_FORMAT3(VectorNear, end,
                            GameMath::TrajectoryPredictPos(
                                start, GameMath::TrajectoryGetStartVelocity(start, end, gravity, duration),
                                gravity, duration),
                            1e-4f);
    }
}

// Times outside 0 to 1 hold the nearest end, so -0.5 gives 1 and 1.5 gives 2. At 0.25 the rise is
// 1 + 4 * (1 - 0.25) = 4, and at 0.75 the fall is 5 - 3 * 0.25 = 4.25.
TEST(GameMath, AJumpRisesToItsTopAtHalfTimeAndHoldsItsEnds) {
    struct Case {
        float normalizedTime;
        float height;
    };
    // Start 1, top 5, end 2: the rise eases out (1 - (1 - 2t)^2), the fall eases in ((2t - 1)^2).
    for (const Case c : {Case{-0.5f, 1}, Case{0, 1}, Case{0.25f, 4}, Case{0.5f, 5}, Case{0.75f, 4.25f},
                         Case{1, 2}, Case{1.5f, 2}}) {
        SCOPED_TRACE(c.normalizedTime);
        EXPECT_FLOAT_EQ(GameMath::CalculateJumpingY(c.normalizedTime, 1, 5, 2), c.height);
    }
}

}  // namespace
}  // namespace ZeltoGame
