/*
 * Checks BezierSpline's walking, distance, lookup and sampling. Most tests get a spline from
 * MakeSpline, which sets the control points, has FillFromFile measure the lengths and then
 * activates the object, which builds the sample table. On the StraightPoints splines arc length
 * equals x, so expected values can be worked out by hand. A SplineWalker holds a curve index, the
 * distance along that curve, a world position and a t that runs from 0 to 1 over the whole spline.
 */
#include "game/templates/spline/bezier_spline.h"

#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "tests/game/templates/spline/spline_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ZeltoGame::Templates::Spline {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using Testing::StraightPoints;
using Testing::WalkerNear;

class BezierSplineTest : public Testing::SplineTest {};

// Neighbouring curves share an anchor, so n curves need 3n + 1 control points: 7 for the two here.
// Each curve is 3 long, which makes the total 6.
TEST_F(BezierSplineTest, CountsAndStoredLengths) {
    const auto spline = MakeSpline(StraightPoints(2));
    EXPECT_EQ(spline->CurveCount(), 2);
    EXPECT_EQ(spline->ControlPointCount(), 7);
    EXPECT_EQ(spline->GetControlPointLocal(4), Vector3(4, 0, 0));
    ASSERT_EQ(spline->lengths.size(), 2u);
    EXPECT_FLOAT_EQ(spline->lengths[0], 3.0f);
    EXPECT_FLOAT_EQ(spline->totalLength, 6.0f);
}

TEST_F(BezierSplineTest, WalkingForwardByArcLength) {
    const auto spline = MakeSpline(StraightPoints(2));
    // The expected t is (curve index + t within the curve) / curve count. Walking 4.5 uses up the
    // first curve's 3 and leaves 1.5 on the second, half of it: (1 + 0.5) / 2 = 0.75. A walk of
    // 100 stops at the end.
    const struct {
        float distance;
        SplineWalker expected;
    } cases[] = {
        {0.0f, {0, 0.0f, {0, 0, 0}, 0.0f}},     {1.5f, {0, 1.5f, {1.5f, 0, 0}, 0.25f}},
        {4.5f, {1, 1.5f, {4.5f, 0, 0}, 0.75f}}, {6.0f, {1, 3.0f, {6, 0, 0}, 1.0f}},
        {100.0f, {1, 3.0f, {6, 0, 0}, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        SplineWalker walker = spline->GetStartWalker();
        spline->Walk(walker, c.distance);
        EXPECT_PRED_FORMAT3(WalkerNear, c.expected, walker, 1e-4f);
    }
    // Exactly one curve's stored length: the start of the next curve.
    SplineWalker onto = spline->GetStartWalker();
    // A joint can be written as the end of one curve or the start of the next; the walker must
    // hold the second form, exactly, hence the zero tolerance.
    spline->Walk(onto, spline->lengths[0]);
    EXPECT_PRED_FORMAT3(WalkerNear, (SplineWalker{1, 0.0f, {3, 0, 0}, 0.5f}), onto, 0.0f);

    // With one curve there is no next curve to step onto, so the same walk has to stop at the end
    // with t exactly 1.
    const auto single = MakeSpline(StraightPoints(1));
    SplineWalker walker = single->GetStartWalker();
    single->Walk(walker, single->lengths[0]);
    EXPECT_PRED_FORMAT3(WalkerNear, single->GetEndWalker(), walker, 0.0f) << "the end of a one-curve spline";
    EXPECT_EQ(walker.t, 1.0f);
}

TEST_F(BezierSplineTest, WalkingBackByArcLength) {
    const auto spline = MakeSpline(StraightPoints(2));
    // Walking back 3 stops at distance 0 on the second curve, the same form of the joint that
    // walking forward gives. Walking back 4.5 spends 3 to reach the joint and 1.5 more on the
    // first curve, leaving 3 - 1.5 = 1.5 from its start and t = 0.25.
    const struct {
        float distance;
        SplineWalker expected;
    } cases[] = {
        {0.0f, {1, 3.0f, {6, 0, 0}, 1.0f}}, {1.5f, {1, 1.5f, {4.5f, 0, 0}, 0.75f}},
        {3.0f, {1, 0.0f, {3, 0, 0}, 0.5f}}, {4.5f, {0, 1.5f, {1.5f, 0, 0}, 0.25f}},
        {6.0f, {0, 0.0f, {0, 0, 0}, 0.0f}}, {100.0f, {0, 0.0f, {0, 0, 0}, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        SplineWalker walker = spline->GetEndWalker();
        spline->WalkBack(walker, c.distance);
        EXPECT_PRED_FORMAT3(WalkerNear, c.expected, walker, 1e-4f);
    }
    // Index -1 lies before the first curve. Even a walk of zero length has to bring such a walker
    // to the exact start, whatever distance it carried.
    SplineWalker lost{-1, 0.5f, {}, 0.0f};
    spline->WalkBack(lost, 0.0f);
    EXPECT_PRED_FORMAT3(WalkerNear, spline->GetStartWalker(), lost, 0.0f)
        << "a walker before the first curve";
}

TEST_F(BezierSplineTest, AWalkOntoAStandingStartStaysANumber) {
    // The second curve's first handle sits on its anchor: its speed at t = 0 is 0.
    const auto spline =
        MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}, {5, 1, 0}, {6, 0, 0}});
    SplineWalker walker = spline->GetStartWalker();
    spline->Walk(walker, spline->lengths[0]);
    EXPECT_PRED_FORMAT3(WalkerNear, (SplineWalker{1, 0.0f, {3, 0, 0}, 0.5f}), walker, 1e-5f);
    // Here both the distance to walk and the speed are zero. Dividing one by the other would be
    // 0/0, a NaN that would pass into t and the position.
    spline->WalkBack(walker, 0.0f);
    EXPECT_FALSE(std::isnan(walker.t));
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3, 0, 0), walker.currentPos, 1e-5f);
}

// The walkers stand at 1.5 and 4.5 on different curves, so the distance adds 1.5 left on the first
// curve to 1.5 on the second. The sign is positive when the second argument is further along.
// Distance drops the sign and must be exactly the same in both orders.
TEST_F(BezierSplineTest, DistancesBetweenWalkers) {
    const auto spline = MakeSpline(StraightPoints(2));
    SplineWalker a = spline->GetStartWalker();
    spline->Walk(a, 1.5f);
    SplineWalker b = spline->GetStartWalker();
    spline->Walk(b, 4.5f);
    EXPECT_NEAR(spline->GetSignedDistance(a, b), 3.0f, 1e-4f);
    EXPECT_NEAR(spline->GetSignedDistance(b, a), -3.0f, 1e-4f);
    EXPECT_EQ(spline->Distance(a, b), spline->Distance(b, a));
    EXPECT_NEAR(spline->Distance(a, b), 3.0f, 1e-4f);
    EXPECT_EQ(spline->Distance(a, a), 0.0f);
    EXPECT_EQ(spline->GetSignedDistance(b, b), 0.0f);
    EXPECT_NEAR(spline->Distance(spline->GetStartWalker(), spline->GetEndWalker()), spline->totalLength,
                1e-5f);
}

TEST_F(BezierSplineTest, PointsAtAParameterAndAtADistance) {
    const auto spline = MakeSpline(StraightPoints(2));
    // Parameters outside 0 to 1 clamp to the ends. With two curves, t = 0.25 is 0.25 * 2 = 0.5 of
    // the first curve, at x = 1.5, and t = 0.5 is the joint at x = 3.
    const struct {
        float t;
        Vector3 expected;
    } byParameter[] = {{-2.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {0.25f, {1.5f, 0, 0}},
                       {0.5f, {3, 0, 0}},  {1.0f, {6, 0, 0}}, {7.0f, {6, 0, 0}}};
    for (const auto& c : byParameter) {
        SCOPED_TRACE(c.t);
        EXPECT_PRED_FORMAT3(VectorNear, c.expected, spline->GetPointWorld(c.t), 1e-5f);
    }
    // Distances clamp as well, to 0 and the total length of 6.
    const struct {
        float distance;
        Vector3 expected;
    } byDistance[] = {{-1.0f, {0, 0, 0}},   {0.0f, {0, 0, 0}}, {1.5f, {1.5f, 0, 0}},
                      {4.5f, {4.5f, 0, 0}}, {6.0f, {6, 0, 0}}, {9.0f, {6, 0, 0}}};
    for (const auto& c : byDistance) {
        SCOPED_TRACE(c.distance);
        EXPECT_PRED_FORMAT3(VectorNear, c.expected, spline->GetPointAtDistance(c.distance), 1e-4f);
    }
}

TEST_F(BezierSplineTest, ADistanceJustBelowTheTotalStaysOnTheLastCurve) {
    // The total is a running float sum: just below it, subtracting each length can leave a distance
    // that outlasts the last curve. Find such splines among straight ones of uneven curves.
    const auto spline = MakeSpline(StraightPoints(1));
    // The fixed seed makes the search try the same splines on every run.
    std::uint32_t state = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. The top 24 bits divided
    // by 2^24 give a fraction below 1, so the lengths run from 0.05 to about 3.05 and no curve is
    // empty.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return 0.05f + static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 3.0f;
    };
    int overrunning = 0;
    for (int attempt = 0; attempt < 400 && overrunning < 5; ++attempt) {
        std::vector<Vector3> points{{0, 0, 0}};
        // Gives 2 to 8 curves, as attempt % 7 runs from 0 to 6.
        const int curves = 2 + attempt % 7;
        for (int k = 0; k < curves; ++k) {
            const Vector3 start = points.back();
            const float length = next();
            // Handles at thirds of the length keep the curve straight and its speed constant. The
            // start anchor is already in the list, so each curve adds three points.
            for (int j = 1; j <= 3; ++j) {
                points.push_back(start + Vector3(length * static_cast<float>(j) / 3.0f, 0, 0));
            }
        }
        spline->points = points;
        // The one spline is reused for each attempt. Lengths left from the previous attempt would
        // belong to other curves, so they are emptied before FillFromFile runs on the new points.
        spline->modes.clear();
        spline->lengths.clear();
        BezierSpline::FillFromFile(*spline);
        const float distance = std::nextafter(spline->totalLength, 0.0f);
        float left = distance;
        int c = 0;
        // Takes the lengths off in order, as a lookup by distance might. For lengths 1 and 2 and a
        // distance just below 3, just below 2 is left after the first curve; that is less than 2,
        // so c stops at 1 and the attempt is skipped.
        while (c < curves && left >= spline->lengths[static_cast<std::size_t>(c)]) {
            left -= spline->lengths[static_cast<std::size_t>(c)];
            ++c;
        }
        if (c < curves) {
            continue;
        }
        ++overrunning;
        SCOPED_TRACE(attempt);
        // The subtraction ran past the last curve although the distance is below the total. The
        // lookup must still answer with a point at the spline's end.
        EXPECT_PRED_FORMAT3(VectorNear, points.back(), spline->GetPointAtDistance(distance), 1e-4f);
    }
    // Without this check the test would pass without testing anything if no attempt hit the
    // rounding case.
    EXPECT_GT(overrunning, 0) << "no spline of the search reached past its last curve";
}

TEST_F(BezierSplineTest, WalkersAtAGlobalParameter) {
    const auto spline = MakeSpline(StraightPoints(2));
    // A t on a joint belongs to the later curve: 0.5 * 2 = 1 gives curve 1 at distance 0. For 0.75
    // the product is 1.5, so curve 1 at half its length, distance 1.5.
    const struct {
        float t;
        SplineWalker expected;
    } cases[] = {
        {-1.0f, {0, 0.0f, {0, 0, 0}, 0.0f}},
        {0.25f, {0, 1.5f, {1.5f, 0, 0}, 0.25f}},
        {0.5f, {1, 0.0f, {3, 0, 0}, 0.5f}},
        {0.75f, {1, 1.5f, {4.5f, 0, 0}, 0.75f}},
        // The end of the last curve, not a curve past it.
        {1.0f, {1, 3.0f, {6, 0, 0}, 1.0f}},
        {5.0f, {1, 3.0f, {6, 0, 0}, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_PRED_FORMAT3(WalkerNear, c.expected, spline->GetWalker(c.t), 1e-5f);
    }
}

TEST_F(BezierSplineTest, WorldSpaceFollowsTheObjectsTransform) {
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0, 90, 0);
    const auto spline = MakeSpline(StraightPoints(1), {1, 2, 3}, turn, {2, 1, 1});
    const Engine::Ref<Engine::Transform> transform = spline->transform();
    EXPECT_PRED_FORMAT3(VectorNear, transform->TransformPoint({1.5f, 0, 0}), spline->GetPointWorld(0.5f),
                        1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1, 2, 3), spline->GetStartWalker().currentPos, 1e-5f);
    // The local end (3, 0, 0) is scaled to (6, 0, 0), turned by 90 degrees about y to (0, 0, -6)
    // and moved by (1, 2, 3), which gives (1, 2, -3).
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1, 2, -3), spline->GetEndWalker().currentPos, 1e-5f);
    // The derivative of a straight curve of length 3 is (3, 0, 0): scaled by 2 and turned, not moved.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 0, -6), spline->GetVelocity(0.3f), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 0, -1), spline->GetDirection(0.3f), 1e-6f);
    // Lengths stay local: the walker's distance is along the points, its position in the world.
    SplineWalker walker = spline->GetStartWalker();
    // 1.5 of local length becomes 3 in the world under the scale of 2, so the walker goes from z =
    // 3 to z = 0.
    spline->Walk(walker, 1.5f);
    EXPECT_PRED_FORMAT3(WalkerNear, (SplineWalker{0, 1.5f, {1, 2, 0}, 0.5f}), walker, 1e-5f);

    // The first handle sits on its anchor, so the derivative at t = 0 is zero. Normalising it must
    // give the zero vector, not a division by zero.
    const auto standing = MakeSpline({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(standing->GetVelocity(0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(standing->GetDirection(0.0f), Vector3(0, 0, 0)) << "a zero velocity has no direction";
}

TEST_F(BezierSplineTest, TheSampleTableSpacesSamplesEvenlyFromTheStart) {
    // Stored as exactly 1 long, as an editor may have measured it.
    const Engine::Ref<Engine::SceneObject> object =
        MakeObject("Unit", {}, Engine::Quaternion::identity, Vector3::one, false);
    // The object is still inactive, so the points and the hand-set lengths are in place before
    // activation builds the table from them.
    const Engine::Ref<BezierSpline> unit = object->AddBehaviour<BezierSpline>();
    unit->points = {{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 0, 0}, {1, 0, 0}};
    unit->lengths = {1.0f};
    unit->totalLength = 1.0f;
    object->SetActive(true);
    // Samples stand 0.05 apart from 0 to 0.95; the end at 1 gets none.
    ASSERT_EQ(unit->samplePoints.size(), 20u);
    for (std::size_t i = 0; i < unit->samplePoints.size(); ++i) {
        SCOPED_TRACE(i);
        const float expected = 0.05f * static_cast<float>(i);
        EXPECT_NEAR(unit->samplePoints[i].t, expected, 1e-4f);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3(expected, 0, 0), unit->samplePoints[i].pos, 1e-4f);
    }
    // The spline is 0.04 long, shorter than one 0.05 step, so the table holds just the start.
    const auto tiny = MakeSpline({{0, 0, 0}, {0.01f, 0, 0}, {0.03f, 0, 0}, {0.04f, 0, 0}});
    ASSERT_EQ(tiny->samplePoints.size(), 1u);
    EXPECT_EQ(tiny->samplePoints[0].t, 0.0f);

    // Built once: moving the object later leaves the samples where they were.
    unit->transform()->SetPosition({0, 5, 0});
    EXPECT_EQ(unit->samplePoints[3].pos.y, 0.0f);
}

TEST_F(BezierSplineTest, ClosestPointsOnTheSampleTable) {
    const auto spline = MakeSpline(StraightPoints(2));
    for (const std::size_t i : {std::size_t{0}, std::size_t{7}, std::size_t{64}}) {
        SCOPED_TRACE(i);
        const BezierSpline::Sample& sample = spline->samplePoints[i];
        EXPECT_NEAR(spline->GetClosestPoint(sample.pos).t, sample.t, 1e-6f);
    }
    // Off the spline, beside the middle of the second curve.
    const SplineWalker beside = spline->GetClosestPoint({4.5f, 2, 0});
    EXPECT_EQ(beside.currentCurveIdx, 1);
    // Halfway along the second curve is (1 + 0.5) / 2 = 0.75. The tolerance leaves room for one
    // sample spacing, 0.05 / 6 or about 0.0083 in t.
    EXPECT_NEAR(beside.t, 0.75f, 0.01f);
    EXPECT_PRED_FORMAT3(VectorNear, spline->GetPointWorld(beside.t), beside.currentPos, 1e-5f);

    // Between two samples the lookup leans on the later one (the ratio it was tuned with): from the
    // middle of a sample segment on, the later sample's t.
    const BezierSpline::Sample& s1 = spline->samplePoints[10];
    const BezierSpline::Sample& s2 = spline->samplePoints[11];
    // Both checks fit a blend equal to the distance to s1 over the distance to s2, capped at 1. In
    // the middle that is 1, hence s2.t; a third of the way it is (1/3) / (2/3) = 0.5, hence the
    // mean of the two.
    EXPECT_NEAR(spline->GetClosestPoint((s1.pos + s2.pos) * 0.5f).t, s2.t, 1e-6f);
    EXPECT_NEAR(spline->GetClosestPoint(s1.pos + (s2.pos - s1.pos) / 3.0f).t, (s1.t + s2.t) * 0.5f, 1e-5f);

    // With a single sample, the walker at it.
    const auto tiny = MakeSpline({{0, 0, 0}, {0.01f, 0, 0}, {0.03f, 0, 0}, {0.04f, 0, 0}});
    // One sample forms no segment to interpolate on, so even a point far away gets the exact start
    // walker.
    EXPECT_PRED_FORMAT3(WalkerNear, tiny->GetStartWalker(), tiny->GetClosestPoint({1, 1, 1}), 0.0f);
}

}  // namespace
}  // namespace ZeltoGame::Templates::Spline
