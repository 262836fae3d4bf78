/*
 * Checks a quadratic curve from P0 to P1, whose point at t is (1 - t)² P0 + 2 (1 - t) t Control +
 * t² P1. The single-point functions are compared with that formula, and the flat version with x
 * and y of the spatial one. The list functions are then checked against the single points,
 * including counts of zero and below.
 */
#include "game/templates/bezier/bezier.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Utils {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Testing::Vector2Near;
using Engine::Testing::VectorNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Vector3 P0{1, 0, 2};
const Vector3 P1{5, 4, -2};
const Vector3 Control{2, 6, 1};

// Beyond the ends the weights go past 0 and 1 but still add up to 1: t = 2 gives 1, -4 and 4, and
// t = -1 gives 4, -4 and 1.
TEST(Bezier, PointsOnTheCurveAndBeyondIt) {
    const struct {
        float time;
        Vector3 expected;
    } cases[] = {
        {0.0f, P0},
        {1.0f, P1},
        {0.5f, 0.25f * P0 + 0.5f * Control + 0.25f * P1},
        // Not clamped: the parabola goes on.
        {2.0f, P0 - 4.0f * Control + 4.0f * P1},
        {-1.0f, 4.0f * P0 - 4.0f * Control + P1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_PRED_FORMAT3(VectorNear, c.expected, Bezier::GetPointVector3(P0, P1, Control, c.time), 1e-5f);
        EXPECT_PRED_FORMAT3(
            Vector2Near, Vector2(c.expected.x, c.expected.y),
            Bezier::GetPointVector2({P0.x, P0.y}, {P1.x, P1.y}, {Control.x, Control.y}, c.time), 1e-5f);
    }
}

TEST(Bezier, PointListsOfEvenParameterSteps) {
    // The last argument counts segments, so 2 gives three points. The middle one, at 0.5, is half
    // of (1, 2) plus a quarter of (2, 0), which is (1, 1).
    EXPECT_THAT(Bezier::GetPointsVector2({0, 0}, {2, 0}, {1, 2}, 2),
                ElementsAre(Vector2(0, 0), Vector2(1, 1), Vector2(2, 0)));
    EXPECT_THAT(Bezier::GetPointsVector3(P0, P1, Control, 1), ElementsAre(P0, P1));

    const std::vector<Vector3> five = Bezier::GetPointsVector3(P0, P1, Control, 4);
    // Stops here on a wrong count, since five[3] is read next. Index 3 of 4 segments stands for
    // the parameter 0.75, and the zero tolerance asks for the same value as the single call.
    ASSERT_EQ(five.size(), 5u);
    EXPECT_PRED_FORMAT3(VectorNear, Bezier::GetPointVector3(P0, P1, Control, 0.75f), five[3], 0.0f);
    EXPECT_EQ(five.back(), P1);

    // No segment: the start alone (a parameter of 0 / 0 would make it NaN); fewer: nothing.
    EXPECT_THAT(Bezier::GetPointsVector3(P0, P1, Control, 0), ElementsAre(P0));
    EXPECT_THAT(Bezier::GetPointsVector2({3, 4}, {2, 0}, {1, 2}, 0), ElementsAre(Vector2(3, 4)));
    EXPECT_THAT(Bezier::GetPointsVector3(P0, P1, Control, -1), IsEmpty());
    EXPECT_THAT(Bezier::GetPointsVector2({0, 0}, {2, 0}, {1, 2}, -3), IsEmpty());
}

}  // namespace
}  // namespace ZeltoGame::Utils
