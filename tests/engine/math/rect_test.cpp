/*
 * Checks a rectangle's edges, hit tests, overlaps and the mapping between points and 0..1
 * coordinates. The tests share one fixture rectangle, built afresh for each of them. Together they
 * pin a half-open rule: minimum edges belong to the rectangle, maximum edges do not.
 */
#include "engine/math/rect.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Vector2Near;

// The rectangle from (10, 20) to (50, 40).
class Rectangle : public testing::Test {
  protected:
    // The arguments are x, y, width and height, so the far corner is 10 + 40 = 50 and 20 + 20 =
    // 40.
    Rect rect_{10.0f, 20.0f, 40.0f, 20.0f};
};

TEST_F(Rectangle, EdgesCentreAndSize) {
    EXPECT_EQ(rect_.xMin(), 10.0f);
    EXPECT_EQ(rect_.xMax(), 50.0f);
    EXPECT_EQ(rect_.yMin(), 20.0f);
    EXPECT_EQ(rect_.yMax(), 40.0f);
    EXPECT_EQ(rect_.center(), Vector2(30.0f, 30.0f));
    EXPECT_EQ(rect_.size(), Vector2(40.0f, 20.0f));
    EXPECT_EQ(rect_.position(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(rect_.min(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(rect_.max(), Vector2(50.0f, 40.0f));
    EXPECT_EQ(Rect::MinMaxRect(10.0f, 20.0f, 50.0f, 40.0f), rect_);
    EXPECT_EQ(Rect(Vector2(10.0f, 20.0f), Vector2(40.0f, 20.0f)), rect_);
    EXPECT_EQ(Rect{}, Rect(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Rectangle, ContainsIncludesTheMinimumEdgesOnly) {
    EXPECT_TRUE(rect_.Contains(Vector2(30.0f, 30.0f)));
    EXPECT_TRUE(rect_.Contains(Vector2(10.0f, 20.0f)));
    EXPECT_FALSE(rect_.Contains(Vector2(50.0f, 30.0f)));
    EXPECT_FALSE(rect_.Contains(Vector2(30.0f, 40.0f)));
    EXPECT_TRUE(rect_.Contains(Vector2(49.999f, 39.999f)));
    // Only x and y count; a z of -100 changes nothing.
    EXPECT_TRUE(rect_.Contains(Vector3(30.0f, 30.0f, -100.0f)));
    // Neighbours that tile the plane never both contain the shared edge.
    const Rect neighbour{50.0f, 20.0f, 10.0f, 20.0f};
    EXPECT_TRUE(neighbour.Contains(Vector2(50.0f, 30.0f)));
    // A negative width is not reordered here: xMin is 50 and xMax is 10, and no x is both at least
    // 50 and below 10.
    EXPECT_FALSE(Rect(50.0f, 20.0f, -40.0f, 20.0f).Contains(Vector2(30.0f, 30.0f)));
}

TEST_F(Rectangle, OverlapsNeedsSharedInterior) {
    // The shared area runs from (45, 35) to (50, 40).
    EXPECT_TRUE(rect_.Overlaps(Rect(45.0f, 35.0f, 10.0f, 10.0f)));
    EXPECT_FALSE(rect_.Overlaps(Rect(50.0f, 20.0f, 10.0f, 20.0f)));  // edge to edge
    EXPECT_FALSE(rect_.Overlaps(Rect(10.0f, 40.0f, 40.0f, 5.0f)));
    EXPECT_TRUE(rect_.Overlaps(Rect(20.0f, 25.0f, 1.0f, 1.0f)));  // inside
    const Rect inverted{55.0f, 45.0f, -10.0f, -10.0f};            // the same area as (45, 35, 10, 10)
    EXPECT_FALSE(rect_.Overlaps(inverted));
    EXPECT_TRUE(rect_.Overlaps(inverted, true));
    EXPECT_FALSE(rect_.Overlaps(inverted, false));
}

TEST_F(Rectangle, NormalisedCoordinatesAreClamped) {
    EXPECT_EQ(Rect::NormalizedToPoint(rect_, Vector2(0.5f, 0.25f)), Vector2(30.0f, 25.0f));
    // The coordinates (2, -1) clamp to (1, 0), the corner at xMax and yMin.
    EXPECT_EQ(Rect::NormalizedToPoint(rect_, Vector2(2.0f, -1.0f)), Vector2(50.0f, 20.0f));
    // (30 - 10) / 40 = 0.5 and (25 - 20) / 20 = 0.25.
    EXPECT_EQ(Rect::PointToNormalized(rect_, Vector2(30.0f, 25.0f)), Vector2(0.5f, 0.25f));
    EXPECT_EQ(Rect::PointToNormalized(rect_, Vector2(0.0f, 100.0f)), Vector2(0.0f, 1.0f));
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(0.3f, 0.7f),
                        Rect::PointToNormalized(rect_, Rect::NormalizedToPoint(rect_, Vector2(0.3f, 0.7f))),
                        1e-6f);
    // A width of zero would make x 0 / 0; the result must be 0, not NaN, while y still gives (10 -
    // 5) / 10 = 0.5.
    EXPECT_EQ(Rect::PointToNormalized(Rect(5.0f, 5.0f, 0.0f, 10.0f), Vector2(5.0f, 10.0f)),
              Vector2(0.0f, 0.5f));
}

}  // namespace
}  // namespace Engine
