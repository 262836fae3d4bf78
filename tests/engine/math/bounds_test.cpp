/*
 * Checks Bounds against one box whose faces lie on whole numbers, so that expected values can be
 * worked out by hand: how it is built and grown, what it contains or touches, where rays enter it
 * and how far points are from it. Faces, edges and corners count as part of the box throughout.
 * The fixture makes a fresh box for each test, and tests that grow it work on a copy.
 */
#include "engine/math/bounds.h"

#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The box from (0, 0, 0) to (2, 4, 6).
class Box : public testing::Test {
  protected:
    // Centre and full size, not two corners: the extents are half the size, (1, 2, 3), so the
    // lowest corner is the centre less that, the origin.
    Bounds box_{Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f)};
};

TEST_F(Box, IsGivenByCentreAndSize) {
    EXPECT_EQ(box_.extents, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box_.min(), Vector3::zero);
    EXPECT_EQ(box_.max(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(box_.size(), Vector3(2.0f, 4.0f, 6.0f));
    Bounds same;
    same.SetMinMax(Vector3::zero, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(same, box_);
    EXPECT_EQ(Bounds{}.center, Vector3::zero);
    EXPECT_EQ(Bounds{}.extents, Vector3::zero);
}

TEST_F(Box, EncapsulateAndExpandGrowIt) {
    Bounds grown = box_;
    grown.Encapsulate(Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(grown, box_);
    grown.Encapsulate(Vector3(-2.0f, 5.0f, 1.0f));
    EXPECT_EQ(grown.min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(grown.max(), Vector3(2.0f, 5.0f, 6.0f));
    // This box runs from (-1, -1, 9) to (1, 1, 11), so it only moves the lowest y from 0 to -1 and
    // the highest z from 6 to 11.
    grown.Encapsulate(Bounds(Vector3(0.0f, 0.0f, 10.0f), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_EQ(grown.min(), Vector3(-2.0f, -1.0f, 0.0f));
    EXPECT_EQ(grown.max(), Vector3(2.0f, 5.0f, 11.0f));
    Bounds expanded = box_;
    // The amount is added to the full size, half on each side: 2 moves every face out by 1 and
    // makes the size (4, 6, 8). The -4 below then shrinks z from 8 to 4.
    expanded.Expand(2.0f);
    EXPECT_EQ(expanded.min(), Vector3(-1.0f, -1.0f, -1.0f));
    expanded.Expand(Vector3(0.0f, 0.0f, -4.0f));
    EXPECT_EQ(expanded.size(), Vector3(4.0f, 6.0f, 4.0f));
}

TEST_F(Box, ContainsIncludesTheFaces) {
    EXPECT_TRUE(box_.Contains(Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(box_.Contains(Vector3::zero));
    EXPECT_TRUE(box_.Contains(Vector3(2.0f, 4.0f, 6.0f)));
    EXPECT_FALSE(box_.Contains(Vector3(2.0f, 4.0f, 6.001f)));
    EXPECT_FALSE(box_.Contains(Vector3(-0.001f, 1.0f, 1.0f)));
}

TEST_F(Box, BoxesThatTouchIntersect) {
    struct Case {
        const char* name = "";
        Bounds other;
        bool intersects = false;
    };
    const Case cases[] = {
        {"sharing a face", Bounds(Vector3(3.0f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f)), true},
        {"sharing an edge", Bounds(Vector3(3.0f, 5.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f)), true},
        {"sharing a corner", Bounds(Vector3(3.0f, 5.0f, 7.0f), Vector3(2.0f, 2.0f, 2.0f)), true},
        {"a hair apart", Bounds(Vector3(3.001f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f)), false},
        {"overlapping", Bounds(Vector3(2.0f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f)), true},
        {"inside", Bounds(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.5f, 0.5f, 0.5f)), true},
        {"a point on the face", Bounds(Vector3(2.0f, 1.0f, 1.0f), Vector3::zero), true},
        {"apart on one axis only", Bounds(Vector3(1.0f, 2.0f, 10.0f), Vector3(2.0f, 4.0f, 2.0f)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box_.Intersects(c.other), c.intersects);
        // Asked the other way round too, as the answer must not depend on which box is asked.
        EXPECT_EQ(c.other.Intersects(box_), c.intersects);
    }
}

struct RayCase {
    const char* name = "";
    Ray ray;
    bool hit = false;
    float distance = 0.0f;  // when hit
};

TEST_F(Box, IntersectRayGivesTheEntryDistance) {
    // Distances are in units of length, whatever the length of the direction given. The slanted
    // ray has the direction (0, -3, 4) of length 5, so it sinks 0.6 per unit and covers the 3 from
    // y = 7 to the top at 4 in 5. The ray through an edge meets it at (0, 4, 1), the square root
    // of 2 away; started 0.1 higher, it is above the top before it reaches x = 0.
    const RayCase cases[] = {
        {"from the left", Ray(Vector3(-3.0f, 1.0f, 1.0f), Vector3::right), true, 3.0f},
        {"slanted into the top", Ray(Vector3(1.0f, 7.0f, -1.0f), Vector3(0.0f, -3.0f, 4.0f)), true, 5.0f},
        {"from inside: entry behind the origin", Ray(Vector3(1.0f, 1.0f, 1.0f), Vector3::forward), true,
         -1.0f},
        {"pointing away", Ray(Vector3(-3.0f, 1.0f, 1.0f), Vector3::left), false, 0.0f},
        {"passing beside", Ray(Vector3(-3.0f, 5.0f, 1.0f), Vector3::right), false, 0.0f},
        {"grazing the top face", Ray(Vector3(-3.0f, 4.0f, 1.0f), Vector3::right), true, 3.0f},
        {"through an edge", Ray(Vector3(-1.0f, 3.0f, 1.0f), Vector3(1.0f, 1.0f, 0.0f)), true, 1.41421354f},
        {"zero direction inside", Ray(Vector3(1.0f, 1.0f, 1.0f), Vector3::zero), true, 0.0f},
        {"zero direction outside", Ray(Vector3(5.0f, 1.0f, 1.0f), Vector3::zero), false, 0.0f},
        {"missing a corner", Ray(Vector3(-1.0f, 3.1f, 1.0f), Vector3(1.0f, 1.0f, 0.0f)), false, 0.0f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no case expects, to show that a miss leaves the caller's distance untouched.
        float distance = 99.0f;
        EXPECT_EQ(box_.IntersectRay(c.ray, distance), c.hit);
        EXPECT_EQ(box_.IntersectRay(c.ray), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        } else {
            EXPECT_EQ(distance, 99.0f);
        }
    }
}

TEST_F(Box, ClosestPointAndSqrDistance) {
    EXPECT_EQ(box_.ClosestPoint(Vector3(1.0f, 1.0f, 1.0f)), Vector3(1.0f, 1.0f, 1.0f));
    // Each coordinate is clamped to the box on its own: 5 to 2, -1 to 0, and 3 stays.
    EXPECT_EQ(box_.ClosestPoint(Vector3(5.0f, -1.0f, 3.0f)), Vector3(2.0f, 0.0f, 3.0f));
    // From (5, -1, 3) to that closest point: 3 x 3 + 1 x 1 + 0 = 10.
    EXPECT_EQ(box_.SqrDistance(Vector3(5.0f, -1.0f, 3.0f)), 10.0f);
    EXPECT_EQ(box_.SqrDistance(Vector3(1.0f, 1.0f, 1.0f)), 0.0f);
    EXPECT_EQ(box_.SqrDistance(Vector3(2.0f, 4.0f, 6.0f)), 0.0f);
}

}  // namespace
}  // namespace Engine
