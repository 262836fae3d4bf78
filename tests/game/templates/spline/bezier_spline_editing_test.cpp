/*
 * Checks the edits of a BezierSpline: moving points, changing modes, adding and removing curves,
 * closing, snapping and reversing. Each test builds a spline on an inactive object, applies edits
 * and compares points and modes with values worked out by hand. Consistent then checks the derived
 * state, measuring the lengths again from the points. The last test runs a table of edits on an
 * open and a looped spline and relies on that check alone.
 */
#include "game/templates/spline/bezier_math.h"
#include "game/templates/spline/bezier_spline.h"
#include "tests/game/templates/spline/spline_test_helpers.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ZeltoGame::Templates::Spline {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using Mode = BezierSpline::BezierControlPointMode;
using ::testing::ElementsAre;
using ::testing::FloatEq;

/// The lengths the points give, measured apart from the spline.
std::vector<float> MeasuredLengths(const std::vector<Vector3>& points) {
    std::vector<float> lengths;
    // Steps from anchor to anchor. With 7 points k takes 0 and 3, and 6 ends the loop because 6 +
    // 3 is not below 7. Adding to k, rather than subtracting from the unsigned size, keeps the
    // bound right for fewer than 3 points, which give no lengths.
    for (std::size_t k = 0; k + 3 < points.size(); k += 3) {
        lengths.push_back(BezierMath::GetLengthSimpsons(points, static_cast<int>(k), 0.0f, 1.0f));
    }
    return lengths;
}

/// The run-time invariants: one current length per curve, the total their sum, a loop closed.
::testing::AssertionResult Consistent(const BezierSpline& spline) {
    const std::vector<float> measured = MeasuredLengths(spline.points);
    // Compared without tolerance: the spline must have measured its present points over the full
    // range 0 to 1 with the same function. A length left over from before an edit shows up even
    // when it is only slightly off.
    if (spline.lengths != measured) {
        return ::testing::AssertionFailure() << "the stored lengths are not the curves' lengths";
    }
    // Added from the first curve to the last, starting at 0. Float sums depend on the order, and
    // the comparison with totalLength below is exact.
    float sum = 0.0f;
    for (const float length : measured) {
        sum += length;
    }
    if (spline.totalLength != sum) {
        return ::testing::AssertionFailure() << "totalLength " << spline.totalLength << " is not " << sum;
    }
    // A chain of n curves has n + 1 anchors, and each anchor has one mode.
    if (spline.modes.size() != static_cast<std::size_t>(spline.CurveCount()) + 1) {
        return ::testing::AssertionFailure()
               << spline.modes.size() << " modes for " << spline.CurveCount() << " curves";
    }
    // The seam anchor is stored twice, as first and last point, so both copies must agree in
    // position and in mode. An open spline may have ends that differ.
    if (spline.Loop() &&
        (spline.points.back() != spline.points.front() || spline.modes.back() != spline.modes.front())) {
        return ::testing::AssertionFailure() << "a looped spline that is not closed";
    }
    return ::testing::AssertionSuccess();
}

// Builds the splines for the tests below. MakeTwoCurves starts from MakeReset and then overwrites
// the fields directly, so the setup does not depend on the editing methods under test.
class BezierSplineEditingTest : public Testing::SplineTest {
  protected:
    /// A spline in its default shape, on an inactive object (nothing samples it).
    static Engine::Ref<BezierSpline> MakeReset() {
        Engine::Ref<BezierSpline> spline =
            MakeObject("Spline", {}, Engine::Quaternion::identity, Vector3::one, false)
                ->AddBehaviour<BezierSpline>();
        // Called by hand, because a behaviour that was only added is not yet usable: AddCurve
        // refuses one further down.
        spline->Reset();
        return spline;
    }
    /// Two curves P0 ... P6 with distinct modes, on an inactive object.
    static Engine::Ref<BezierSpline> MakeTwoCurves(bool loop) {
        Engine::Ref<BezierSpline> spline = MakeReset();
        // Anchor 1 is Aligned (its handles on one line), not Mirrored (they differ in length).
        spline->points = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {5, -2, 0}, {5, -1, 0}, {6, 0, 0}};
        // Only the last point moves to (0, 0, 0). Its handle, point 5, stays at (5, -1, 0), so the
        // two handles at the seam start out unrelated, which mode Free permits.
        if (loop) {
            spline->points.back() = spline->points.front();
        }
        // A loop's end anchors are one point with one mode.
        spline->modes = {Mode::Free, Mode::Aligned, loop ? Mode::Free : Mode::Mirrored};
        spline->loop = loop;
        // Reset left a single length for its single curve, which no longer fits these points. With
        // the list empty, FillFromFile measures the curves instead of checking stored values
        // against them.
        spline->lengths.clear();
        BezierSpline::FillFromFile(*spline);
        return spline;
    }
};

TEST_F(BezierSplineEditingTest, TheResetShapeIsOneStraightCurve) {
    const auto spline = MakeReset();
    // Closing moves the last point to (1, 0, 0) and both flags are now on, so the checks below
    // fail if Reset leaves any of that in place.
    spline->SetLoop(true);
    spline->SetSnap(true);
    spline->Reset();
    EXPECT_THAT(spline->points,
                ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)));
    EXPECT_THAT(spline->modes, ElementsAre(Mode::Free, Mode::Free));
    EXPECT_THAT(spline->lengths, ElementsAre(FloatEq(3.0f)));
    EXPECT_FLOAT_EQ(spline->totalLength, 3.0f);
    EXPECT_FALSE(spline->Loop());
    EXPECT_FALSE(spline->Snap());
}

TEST_F(BezierSplineEditingTest, MovingAnAnchorTakesItsHandlesAlong) {
    // Open: nothing is enforced at the ends, whatever their mode.
    const auto open = MakeTwoCurves(false);
    open->SetControlPointMode(0, Mode::Mirrored);
    // Copied after the mode change, so the differences below come from the move alone.
    const std::vector<Vector3> before = open->points;
    // The anchor rises by 1 and takes its only handle along, from (1, 1, 0) to (1, 2, 0). Points 2
    // to 6 must stay exactly as they were.
    open->SetControlPointLocal(0, before[0] + Vector3(0, 1, 0));
    EXPECT_EQ(open->points[0], before[0] + Vector3(0, 1, 0));
    EXPECT_EQ(open->points[1], before[1] + Vector3(0, 1, 0));
    EXPECT_EQ(std::vector<Vector3>(open->points.begin() + 2, open->points.end()),
              std::vector<Vector3>(before.begin() + 2, before.end()));
    EXPECT_TRUE(Consistent(*open));

    // An inner anchor moves both its handles.
    open->SetControlPointLocal(3, {3, 2, 0});
    EXPECT_EQ(open->points[2], before[2] + Vector3(0, 2, 0));
    EXPECT_PRED_FORMAT3(VectorNear, before[4] + Vector3(0, 2, 0), open->points[4], 1e-6f);

    // Loop: the first and last anchors are one point, with the handles on both sides.
    const auto loop = MakeTwoCurves(true);
    const std::vector<Vector3> looped = loop->points;
    // One call moves four points: both copies of the seam anchor, the handle after it and the
    // handle before it, each by (0, 0, 2).
    loop->SetControlPointLocal(0, {0, 0, 2});
    EXPECT_EQ(loop->points[0], Vector3(0, 0, 2));
    EXPECT_EQ(loop->points[6], Vector3(0, 0, 2));
    EXPECT_EQ(loop->points[1], looped[1] + Vector3(0, 0, 2));
    EXPECT_EQ(loop->points[5], looped[5] + Vector3(0, 0, 2));
    // Moving the other copy back must undo all of this, so the edit works from either end of the
    // array.
    loop->SetControlPointLocal(6, {0, 0, 0});
    EXPECT_EQ(loop->points[0], Vector3(0, 0, 0));
    EXPECT_EQ(loop->points[1], looped[1]);
    EXPECT_EQ(loop->points[5], looped[5]);
    EXPECT_TRUE(Consistent(*loop));
}

TEST_F(BezierSplineEditingTest, TheModeOfAnAnchorPlacesTheOppositeHandle) {
    const Vector3 p{2, 3, 0};
    // Anchor 1 is points[3] = (3, 0, 0); its handles are points 2 and 4.
    const auto mirrored = MakeTwoCurves(false);
    // Takes the index of a control point, not of an anchor: point 3 is anchor 1.
    mirrored->SetControlPointMode(3, Mode::Mirrored);
    mirrored->SetControlPointLocal(2, p);
    EXPECT_EQ(mirrored->points[2], p);
    // Twice the anchor minus the handle that moved: 2 * (3, 0, 0) - (2, 3, 0) = (4, -3, 0).
    EXPECT_PRED_FORMAT3(VectorNear, 2.0f * mirrored->points[3] - p, mirrored->points[4], 1e-6f);
    // The handle after the anchor moved: the one before is placed.
    mirrored->SetControlPointLocal(4, {5, 1, 0});
    // The same rule the other way round: (6, 0, 0) - (5, 1, 0) = (1, -1, 0). The handle passed to
    // the call stays where it was put, and the opposite one gives way.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1, -1, 0), mirrored->points[2], 1e-6f);
    EXPECT_TRUE(Consistent(*mirrored));

    const auto aligned = MakeTwoCurves(false);  // anchor 1 is Aligned
    // Taken before the move, because Aligned keeps the length of the opposite handle and changes
    // only its direction. It is the distance from (3, 0, 0) to (5, -2, 0), about 2.83, which puts
    // point 4 near (3.89, -2.68, 0) after the move.
    const float handleLength = Vector3::Distance(aligned->points[3], aligned->points[4]);
    aligned->SetControlPointLocal(2, p);
    const Vector3 anchor = aligned->points[3];
    EXPECT_NEAR(Vector3::Distance(anchor, aligned->points[4]), handleLength, 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, (anchor - p).Normalized(), (aligned->points[4] - anchor).Normalized(),
                        1e-6f)
        << "on the line from p through the anchor, beyond it";

    // Free places nothing.
    const auto free = MakeTwoCurves(false);
    free->SetControlPointMode(3, Mode::Free);
    const Vector3 handle = free->points[4];
    free->SetControlPointLocal(2, p);
    EXPECT_EQ(free->points[4], handle);
}

TEST_F(BezierSplineEditingTest, InALoopTheEndAnchorsConstrainHandlesAcrossTheSeam) {
    const auto loop = MakeTwoCurves(true);
    // Setting the mode through the first anchor must reach the last entry of modes too, since both
    // stand for the same anchor.
    loop->SetControlPointMode(0, Mode::Mirrored);
    EXPECT_EQ(loop->modes.back(), Mode::Mirrored) << "the first and last anchors share a mode";
    // Point 1 moved: the handle before the last anchor (count - 2) mirrors it.
    loop->SetControlPointLocal(1, {1, 2, 0});
    // The seam anchor lies at the origin, so mirroring just flips the signs.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(-1, -2, 0), loop->points[5], 1e-6f);
    // The handle before the last anchor moved: point 1 mirrors it.
    loop->SetControlPointLocal(5, {-2, 1, 0});
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, -1, 0), loop->points[1], 1e-6f);
    EXPECT_TRUE(Consistent(*loop));
}

TEST_F(BezierSplineEditingTest, AddingACurveCopiesTheOneBeforeItAlongItsChord) {
    // With a single curve, 5 and -3 are both out of range. They must be limited to curve 0 and
    // give the same result as 0 itself.
    for (const int index : {0, 5, -3}) {
        SCOPED_TRACE(index);
        const auto spline = MakeReset();
        spline->AddCurve(index);
        // The chord of the curve from (1, 0, 0) to (4, 0, 0) is (3, 0, 0). Its last three points,
        // shifted by that, become x = 5, 6 and 7, while the shared anchor at 4 is not repeated.
        EXPECT_THAT(spline->points,
                    ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0),
                                Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(7, 0, 0)));
        EXPECT_THAT(spline->modes, ElementsAre(Mode::Free, Mode::Free, Mode::Free));
        EXPECT_THAT(spline->lengths, ElementsAre(FloatEq(3.0f), FloatEq(3.0f)));
        EXPECT_FLOAT_EQ(spline->totalLength, 6.0f);
    }

    // Inserted between two curves: the later curve starts at the new anchor and keeps its handles.
    const auto spline = MakeTwoCurves(false);
    const std::vector<Vector3> before = spline->points;
    spline->AddCurve(0);
    // The chord is (3, 0, 0), so the inserted points are (4, 1, 0), (5, 1, 0) and (6, 0, 0). The
    // new anchor also takes over the mode of the anchor before it, which is why Aligned appears
    // twice in the modes.
    const Vector3 chord = before[3] - before[0];
    EXPECT_THAT(spline->points,
                ElementsAre(before[0], before[1], before[2], before[3], before[1] + chord, before[2] + chord,
                            before[3] + chord, before[4], before[5], before[6]));
    EXPECT_THAT(spline->modes, ElementsAre(Mode::Free, Mode::Aligned, Mode::Aligned, Mode::Mirrored));
    EXPECT_TRUE(Consistent(*spline));
}

TEST_F(BezierSplineEditingTest, RemovingACurve) {
    // A removed curve takes three points and one mode with it. Index 0 drops points 0 to 2 and the
    // first mode, so the spline now starts at the former anchor 1. Index 1 drops points 4 to 6 and
    // the last mode. Index 2 names no curve, and nothing changes.
    const struct {
        int index;
        std::vector<int> pointsLeft;
        std::vector<Mode> modesLeft;
    } cases[] = {
        {0, {3, 4, 5, 6}, {Mode::Aligned, Mode::Mirrored}},
        {1, {0, 1, 2, 3}, {Mode::Free, Mode::Aligned}},
        {2, {0, 1, 2, 3, 4, 5, 6}, {Mode::Free, Mode::Aligned, Mode::Mirrored}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto spline = MakeTwoCurves(false);
        const std::vector<Vector3> before = spline->points;
        spline->RemoveCurve(c.index);
        std::vector<Vector3> expected;
        for (const int i : c.pointsLeft) {
            expected.push_back(before[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(spline->points, expected);
        EXPECT_EQ(spline->modes, c.modesLeft);
        EXPECT_TRUE(Consistent(*spline));
    }
#ifndef NDEBUG
    // A spline keeps at least one curve, so removing from a single one is refused, and so is
    // adding to a spline that has none to copy. Both refusals are assertions, which these tests
    // receive as exceptions in builds without NDEBUG.
    const auto single = MakeReset();
    EXPECT_THROW(single->RemoveCurve(0), Zelto::TestSupport::AssertionFailure) << "the last curve stays";
    EXPECT_THROW(single->RemoveCurve(-1), Zelto::TestSupport::AssertionFailure);
    const Engine::Ref<BezierSpline> empty =
        MakeObject("Empty", {}, Engine::Quaternion::identity, Vector3::one, false)
            ->AddBehaviour<BezierSpline>();
    EXPECT_THROW(empty->AddCurve(0), Zelto::TestSupport::AssertionFailure);
#endif
}

TEST_F(BezierSplineEditingTest, ClosingTheDefaultShape) {
    const auto spline = MakeReset();
    spline->SetLoop(true);
    EXPECT_THAT(spline->points,
                ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(1, 0, 0)));
    EXPECT_THAT(spline->modes, ElementsAre(Mode::Free, Mode::Free));
    // Moving the last point from (4, 0, 0) onto the first bends the curve back on itself, so the
    // length is no longer 3 and has to be measured from the closed points.
    const std::vector<Vector3> closed{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(spline->lengths, MeasuredLengths(closed));

    // Opening keeps the shape.
    spline->SetLoop(false);
    EXPECT_FALSE(spline->Loop());
    EXPECT_EQ(spline->points.back(), Vector3(1, 0, 0));

    // The last anchor takes the first one's mode, which then holds across the seam.
    const auto mirrored = MakeReset();
    // Written straight to the field, so no handle moves yet. SetLoop then applies the mode at the
    // seam: point 2 is (3, 0, 0) and the anchor (1, 0, 0), which places point 1 at x = 2 - 3 = -1.
    mirrored->modes.front() = Mode::Mirrored;
    mirrored->SetLoop(true);
    EXPECT_THAT(mirrored->modes, ElementsAre(Mode::Mirrored, Mode::Mirrored));
    EXPECT_EQ(mirrored->points[1], Vector3(-1, 0, 0)) << "point 1 mirrors the handle before the seam";
    EXPECT_TRUE(Consistent(*mirrored));
}

TEST_F(BezierSplineEditingTest, SnappingFlattensNowAndLater) {
    const auto spline = MakeTwoCurves(false);
    spline->SetSnap(true);
    for (const Vector3& point : spline->points) {
        EXPECT_EQ(point.y, 0.0f);
    }
    EXPECT_TRUE(Consistent(*spline)) << "the flattened curves are measured at once";
    // While snapping is on, the height of a new position is dropped and x and z are kept, so (2,
    // 5, 1) arrives as (2, 0, 1). The same call after SetSnap(false) keeps the 5.
    spline->SetControlPointLocal(2, {2, 5, 1});
    EXPECT_EQ(spline->points[2], Vector3(2, 0, 1));
    spline->SetSnap(false);
    spline->SetControlPointLocal(2, {2, 5, 1});
    EXPECT_EQ(spline->points[2], Vector3(2, 5, 1));
}

TEST_F(BezierSplineEditingTest, ReversingTurnsTheDirectionOfTravel) {
    // Curves of unequal length, so stale lengths would misplace every walker.
    const auto spline = MakeTwoCurves(false);
    // The handles are evenly spaced, so the lengths can be read off: 3 for the first curve and 9 -
    // 3 = 6 for the second. Writing the points directly leaves the old lengths behind, so they are
    // cleared and measured again before reversing.
    spline->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {7, 0, 0}, {9, 0, 0}};
    spline->lengths.clear();
    BezierSpline::FillFromFile(*spline);
    spline->Reverse();
    EXPECT_EQ(spline->points.front(), Vector3(9, 0, 0));
    // The lengths must swap along with the points, from 3 and 6 to 6 and 3. The total of 9 is the
    // same either way and could not reveal a mistake here.
    EXPECT_NEAR(spline->lengths[0], 6.0f, 1e-5f);
    EXPECT_NEAR(spline->lengths[1], 3.0f, 1e-5f);
    EXPECT_THAT(spline->modes, ElementsAre(Mode::Mirrored, Mode::Aligned, Mode::Free))
        << "modes go with anchors";
    EXPECT_TRUE(Consistent(*spline));
}

TEST_F(BezierSplineEditingTest, EveryEditLeavesLengthsCurrentAndLoopsClosed) {
    // Each edit is written to be valid for two curves, points 0 to 6, both open and looped. A new
    // editing method belongs in this table as well, so that its effect on lengths and seam is
    // checked.
    const struct {
        const char* name;
        std::function<void(BezierSpline&)> edit;
    } edits[] = {
        {"move an anchor",
         [](BezierSpline& s) {
             s.SetControlPointLocal(3, {3, 4, 1});
         }},
        {"move the first anchor",
         [](BezierSpline& s) {
             s.SetControlPointLocal(0, {0, 2, 2});
         }},
        {"move the last anchor",
         [](BezierSpline& s) {
             s.SetControlPointLocal(6, {7, 1, 0});
         }},
        {"move a handle",
         [](BezierSpline& s) {
             s.SetControlPointLocal(2, {2, 4, 0});
         }},
        {"mirror an anchor", [](BezierSpline& s) { s.SetControlPointMode(2, Mode::Mirrored); }},
        {"align the first anchor", [](BezierSpline& s) { s.SetControlPointMode(1, Mode::Aligned); }},
        {"snap", [](BezierSpline& s) { s.SetSnap(true); }},
        {"reverse", [](BezierSpline& s) { s.Reverse(); }},
        {"add after the first curve", [](BezierSpline& s) { s.AddCurve(0); }},
        {"add after the last curve", [](BezierSpline& s) { s.AddCurve(1); }},
        {"remove the first curve", [](BezierSpline& s) { s.RemoveCurve(0); }},
        {"remove the last curve", [](BezierSpline& s) { s.RemoveCurve(1); }},
        {"close", [](BezierSpline& s) { s.SetLoop(true); }},
    };
    // The looped runs are the harder ones. Removing the first curve, for example, leaves ends at
    // (3, 0, 0) and (0, 0, 0), which must be joined again if the spline still counts as a loop.
    for (const bool loop : {false, true}) {
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(e.name) + (loop ? " (looped)" : " (open)"));
            // Built anew for each edit, so a failure belongs to the edit named in the trace and
            // not to an earlier one.
            const auto spline = MakeTwoCurves(loop);
            e.edit(*spline);
            EXPECT_TRUE(Consistent(*spline));
        }
    }
}

}  // namespace
}  // namespace ZeltoGame::Templates::Spline
