/*
 * Rides the fixture level's character along its road frame by frame and compares the stored spline
 * position and the transform with values worked out from the same spline. The tests cover the
 * steady ride, the end of the road and the level state's two end flags. Each reads the state
 * before a frame, runs the frame and then compares.
 */
#include "game/ride/movement_system.h"

#include "engine/math/vector3.h"
#include "engine/services/spline.h"
#include "engine/services/spline_sample.h"
#include "game/ride/movement_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Systems {
namespace {

using Components::MovementComp;
using Engine::Vector3;
using Engine::Testing::VectorNear;

/// The level: a straight road of 120 along +z from the origin, ridden at 8 units per second.
class MovementSystemTest : public Testing::GameTest {
  protected:
    void SetUp() override { Load("scenes/level"); }

    [[nodiscard]] static MovementComp& Movement() {
        return EntityOf("/Character").GetComponent<MovementComp>();
    }
    [[nodiscard]] static Vector3 Position() { return Object("/Character")->transform()->position(); }
};

TEST_F(MovementSystemTest, EachFrameRidesSpeedTimesItsLengthOneUnitAboveTheRoad) {
    const Engine::Spline& road = *Movement().spline;
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0), Position(), 1e-5f);
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        // Taken before the frame runs, because the frame overwrites splinePos and Travel needs the
        // starting point.
        const double before = Movement().splinePos;
        driver_.RunFrame();
        // One frame of 0.02 s at speed 8 covers 0.16 units. The comparison is exact, so the system
        // has to pass Travel the same float product.
        EXPECT_EQ(Movement().splinePos, road.Travel(before, 8.0f * 0.02f));
        const Engine::SplineSample sample = road.Evaluate(Movement().splinePos);
        EXPECT_EQ(Position(), sample.position + sample.up * 1.0f);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0.16f * static_cast<float>(frame)), Position(), 1e-3f);
    }
}

TEST_F(MovementSystemTest, AtTheRoadsEndTheCharacterStays) {
    // 0.12 of the road's 120 are left: less than a frame's ride.
    Movement().splinePos = 0.999;
    // A frame's ride of 0.16 exceeds the 0.12 left, so the first frame reaches the end and the
    // other two show that the position holds there.
    driver_.RunFrames(3);
    EXPECT_EQ(Movement().splinePos, 1.0);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 120), Position(), 1e-3f);
}

TEST_F(MovementSystemTest, AFailureStopsTheRideBeforeItMovesAndACompletionDoesNot) {
    driver_.RunFrame();
    auto& movement = LevelSystem<MovementSystem>();
    movement.levelState->levelCompleted = true;
    const Vector3 atFinish = Position();
    driver_.RunFrame();
    EXPECT_GT(Position().z, atFinish.z);

    // levelCompleted is still true here, so this also shows that a failure stops the ride after a
    // completion.
    movement.levelState->levelFailed = true;
    const Vector3 atCrash = Position();
    driver_.RunFrame();
    EXPECT_EQ(Position(), atCrash);
    EXPECT_FALSE(movement.active);
}

}  // namespace
}  // namespace ZeltoGame::Systems
