// The editing operations of BezierSpline, and the check of a spline read from a scene file.
#include "base/assert.h"
#include "engine/assets/errors.h"
#include "engine/math/mathf.h"
#include "game/templates/spline/bezier_math.h"
#include "game/templates/spline/bezier_spline.h"
#include "lib/utils/number_text.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace ZeltoGame::Templates::Spline {

using Engine::Mathf;
using Engine::Vector3;
using Mode = BezierSpline::BezierControlPointMode;

namespace {

// The index is checked while still signed, since the cast would turn a negative one into a huge
// number. The reference points into the vector, so it must not be kept across a resize or erase.
Vector3& PointAt(std::vector<Vector3>& points, int i) {
    ZELTO_ASSERT(i >= 0 && static_cast<std::size_t>(i) < points.size(), "no control point at that index");
    return points[static_cast<std::size_t>(i)];
}

Mode& ModeAt(std::vector<Mode>& modes, int m) {
    ZELTO_ASSERT(m >= 0 && static_cast<std::size_t>(m) < modes.size(), "no mode entry for that point");
    return modes[static_cast<std::size_t>(m)];
}

/// Relative, so that long splines are held to the same number of digits as short ones.
bool SameLength(float stored, float measured) {
    // The floor of 1 keeps the tolerance from shrinking to nothing on tiny curves: a measured 50
    // allows a difference of 0.005, a measured 0.2 still allows 0.0001. A NaN on either side fails
    // the comparison and so counts as different.
    return Mathf::Abs(stored - measured) <= 1e-4f * Mathf::Max(1.0f, Mathf::Abs(measured));
}

}  // namespace

// Leaves one straight curve along x with two anchors and a length of 3. The lengths are measured
// last, from the new points.
void BezierSpline::Reset() {
    points = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    modes = {Mode::Free, Mode::Free};
    loop = false;
    snap = false;
    UpdateLengths();
}

// Curve k starts at point 3k and shares its end anchor with curve k + 1, so curve 2 is measured
// from point 6. Nothing refreshes the lengths automatically: an operation that moves points has to
// end with this call, or `lengths` and `totalLength` go stale.
void BezierSpline::UpdateLengths() {
    const auto n = static_cast<std::size_t>(CurveCount());
    lengths.resize(n);
    totalLength = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        lengths[k] = BezierMath::GetLengthSimpsons(points, static_cast<int>(3 * k), 0.0f, 1.0f);
        totalLength += lengths[k];
    }
}

// Indices divisible by 3 are anchors, the others handles. An anchor carries its neighbouring
// handles along by the same offset, so the curve keeps its shape around it; a handle moves alone.
// The mode is then enforced and the lengths are measured again.
void BezierSpline::SetControlPointLocal(int i, Vector3 point) {
    if (snap) {
        point.y = 0.0f;
    }
    const int last = ControlPointCount() - 1;
    if (i % 3 == 0) {
        // Taken before anything is written, because the old position is needed for the offset.
        // Snap has already flattened the target, so the handles follow the flattened move.
        const Vector3 delta = point - PointAt(points, i);
        if (!loop) {
            if (i >= 1) {
                PointAt(points, i - 1) += delta;
            }
            if (i + 1 <= last) {
                PointAt(points, i + 1) += delta;
            }
        } else if (i == 0) {
            // The last anchor stands on the first.
            PointAt(points, 1) += delta;
            PointAt(points, last - 1) += delta;
            PointAt(points, last) = point;
        } else if (i == last) {
            // Moving the last anchor of a loop is the mirror case: the first anchor takes the same
            // position, and the handle after it moves along with the one before the last.
            PointAt(points, 0) = point;
            PointAt(points, 1) += delta;
            PointAt(points, i - 1) += delta;
        } else {
            PointAt(points, i - 1) += delta;
            PointAt(points, i + 1) += delta;
        }
    }
    PointAt(points, i) = point;
    EnforceMode(i);
    UpdateLengths();
}

// Restores the mode's constraint around the anchor that point i belongs to, by placing one of its
// two handles. It does not measure the lengths; callers do that afterwards.
void BezierSpline::EnforceMode(int i) {
    // An anchor and the handles on both sides share one entry: points 2, 3 and 4 all give m = 1,
    // whose anchor is point 3.
    const int m = (i + 1) / 3;
    const Mode mode = ModeAt(modes, m);
    const int lastMode = static_cast<int>(modes.size()) - 1;
    // The ends of an open spline are never constrained.
    if (mode == Mode::Free || (!loop && (m == 0 || m == lastMode))) {
        return;
    }
    const int count = ControlPointCount();
    const int middle = 3 * m;
    // In a loop the handles around the first and last anchors wrap to the other end.
    const auto before = [count](int idx) { return idx < 0 ? count - 2 : idx; };
    const auto after = [count](int idx) { return idx >= count ? 1 : idx; };
    // The handle on the side of the moved point stays; the one opposite is placed.
    const bool movedBefore = i <= middle;
    // For i = 4 the anchor is 3, handle 4 stays and handle 2 is placed. An anchor index counts as
    // the side before, so for i = 3 handle 2 stays and handle 4 is placed. In a loop, i = 0 keeps
    // point count - 2 and places point 1.
    const int fixed = movedBefore ? before(middle - 1) : after(middle + 1);
    const int enforced = movedBefore ? after(middle + 1) : before(middle - 1);
    Vector3 tangent = PointAt(points, middle) - PointAt(points, fixed);
    if (mode == Mode::Aligned) {
        // Aligned takes only the direction from the fixed handle and keeps the placed handle's own
        // distance from the anchor. Without this step the tangent keeps its full length, which
        // mirrors the fixed handle.
        tangent =
            tangent.Normalized() * Vector3::Distance(PointAt(points, middle), PointAt(points, enforced));
    }
    PointAt(points, enforced) = PointAt(points, middle) + tangent;
}

BezierSpline::BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    // The sign needs its own test: integer division truncates toward zero, so an index of -1 would
    // otherwise read entry 0.
    ZELTO_ASSERT(index >= 0 && static_cast<std::size_t>((index + 1) / 3) < modes.size(),
                 "no mode entry for that point");
    return modes[static_cast<std::size_t>((index + 1) / 3)];
}

// The mode belongs to the anchor, so setting it through a handle also changes it for the anchor
// and the opposite handle. Enforcing keeps the handle on the side of `index` and moves the other,
// which may change the lengths.
void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int m = (index + 1) / 3;
    ModeAt(modes, m) = mode;
    if (loop) {
        // The first and last anchors are one point of a loop.
        if (m == 0) {
            modes.back() = mode;
        } else if (m == static_cast<int>(modes.size()) - 1) {
            modes.front() = mode;
        }
    }
    EnforceMode(index);
    UpdateLengths();
}

// Opening a loop only clears the flag; the points and modes stay as they are. Closing moves the
// last anchor onto the first and gives it the first one's mode.
void BezierSpline::SetLoop(bool value) {
    loop = value;
    if (value) {
        ZELTO_ASSERT(CurveCount() >= 1 && !modes.empty(),
                     "only a spline with a curve closes (Reset gives one)");
        modes.back() = modes.front();
        // Setting the first point to itself reuses the loop branch there, which copies it to the
        // last anchor, enforces the joint and measures the lengths. `loop` must already be true
        // for that branch to be taken.
        SetControlPointLocal(0, points.front());
    }
}

// Turning snap on flattens the existing points at once; later moves are flattened in
// SetControlPointLocal. Turning it off does not bring the old heights back.
void BezierSpline::SetSnap(bool value) {
    snap = value;
    if (value) {
        for (Vector3& point : points) {
            point.y = 0.0f;
        }
        UpdateLengths();
    }
}

// The handles lie symmetrically between the anchors, so reversing the whole array keeps each
// point's role: with 7 points, anchor 3 stays in place and handle 1 becomes handle 5.
void BezierSpline::Reverse() {
    std::reverse(points.begin(), points.end());
    // Anchor a is now anchor n - a: its mode goes with it.
    std::reverse(modes.begin(), modes.end());
    UpdateLengths();
}

// Joins the ends again after curves were added or removed; the first anchor wins over the last.
// The lengths are left to the caller, which measures them once at its end.
void BezierSpline::CloseLoop() {
    points.back() = points.front();
    modes.back() = modes.front();
    EnforceMode(0);
}

// Inserts a curve after curve c as a copy of it, shifted so that it starts where c ends. Later
// curves keep their points, except that the next one now starts at the new curve's end. On the
// spline Reset gives, the chord is (3, 0, 0) and the new points lie at x = 5, 6 and 7.
void BezierSpline::AddCurve(int curveIdx) {
    ZELTO_ASSERT(CurveCount() >= 1, "AddCurve extends a spline that has a curve (Reset gives one)");
    // An index past either end is clamped, not refused, so a large one appends to the end. The
    // count is still the old one here and is read again after the resize.
    const int c = Mathf::Clamp(curveIdx, 0, CurveCount() - 1);
    points.resize(points.size() + 3);
    const int n = CurveCount();
    // From the top down, so that each point is read before it is overwritten.
    for (int i = n - 1; i >= c + 1; --i) {
        // Each pass moves one curve's two handles and end anchor up by three places. The last
        // pass, i = c + 1, leaves curve c in place and a copy of it in the new slot.
        PointAt(points, 3 * i + 1) = PointAt(points, 3 * i - 2);
        PointAt(points, 3 * i + 2) = PointAt(points, 3 * i - 1);
        PointAt(points, 3 * i + 3) = PointAt(points, 3 * i);
    }
    const Vector3 chord = PointAt(points, 3 * c + 3) - PointAt(points, 3 * c);
    PointAt(points, 3 * c + 4) += chord;
    PointAt(points, 3 * c + 5) += chord;
    PointAt(points, 3 * c + 6) += chord;
    modes.resize(modes.size() + 1);
    // Modes shift from the top down as well. Entry c + 1 is copied up but not replaced, so the new
    // curve's two ends share that mode: A, B with c = 0 becomes A, B, B.
    for (int a = n - 1; a >= c + 1; --a) {
        ModeAt(modes, a + 1) = ModeAt(modes, a);
    }
    EnforceMode(3 * c);
    if (loop) {
        CloseLoop();
    }
    UpdateLengths();
}

// An index past the last curve is ignored, while a negative one, or removing the only curve, is a
// caller's error. Three points and one mode go together, which keeps the counts at 3n + 1 and n +
// 1.
void BezierSpline::RemoveCurve(int curveIdx) {
    ZELTO_ASSERT(curveIdx >= 0, "RemoveCurve takes a curve index of 0 or more");
    const int n = CurveCount();
    if (curveIdx >= n) {
        return;
    }
    ZELTO_ASSERT(n >= 2, "RemoveCurve would leave the spline without a curve");
    const auto c = static_cast<std::size_t>(curveIdx);
    if (curveIdx < n - 1) {
        // Anchor c, the handle after it and the handle before anchor c + 1 go.
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(3 * c),
                     points.begin() + static_cast<std::ptrdiff_t>(3 * c + 3));
        modes.erase(modes.begin() + static_cast<std::ptrdiff_t>(c));
    } else {
        // The last curve: its handles and its end anchor with that anchor's mode.
        points.resize(points.size() - 3);
        modes.pop_back();
    }
    EnforceMode(3 * curveIdx);
    if (loop) {
        CloseLoop();
    }
    UpdateLengths();
}

// Checks the counts first, because the later steps index by them, then the loop's joint, then the
// lengths. Missing modes and lengths are filled in; contradictory data throws a ContentError
// naming the field.
void BezierSpline::FillFromFile(BezierSpline& spline) {
    const int count = spline.ControlPointCount();
    // Four points make one curve and seven make two; five would leave a handle without its curve.
    if (count < 4 || (count - 1) % 3 != 0) {
        throw Engine::ContentError(
            "points", "a spline needs 3n + 1 points with n of 1 or more, not " + std::to_string(count));
    }
    const int n = spline.CurveCount();
    const std::size_t anchors = static_cast<std::size_t>(n) + 1;
    if (spline.modes.empty()) {
        spline.modes.assign(anchors, Mode::Free);
    } else if (spline.modes.size() != anchors) {
        throw Engine::ContentError("modes", "one mode per anchor: " + std::to_string(anchors) + " anchors, " +
                                                std::to_string(spline.modes.size()) + " modes");
    }
    if (spline.loop && spline.points.back() != spline.points.front()) {
        throw Engine::ContentError("loop", "a looped spline ends on its first point, this one does not");
    }
    if (spline.loop && spline.modes.back() != spline.modes.front()) {
        throw Engine::ContentError("loop", "a looped spline's first and last anchors have one mode");
    }
    if (spline.lengths.empty()) {
        // Without stored lengths the total is computed too, so a `totalLength` given alone is
        // overwritten unchecked.
        spline.UpdateLengths();
        return;
    }
    if (spline.lengths.size() != static_cast<std::size_t>(n)) {
        throw Engine::ContentError("lengths", "one length per curve: " + std::to_string(n) + " curves, " +
                                                  std::to_string(spline.lengths.size()) + " lengths");
    }
    // Copied first, because UpdateLengths overwrites both members with the measured values they
    // are compared against.
    const std::vector<float> stored = spline.lengths;
    const float storedTotal = spline.totalLength;
    spline.UpdateLengths();
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (!SameLength(stored[k], spline.lengths[k])) {
            throw Engine::ContentError("lengths[" + std::to_string(k) + "]",
                                       ZeltoLib::Utils::FloatText(stored[k]) + " is not the curve's length " +
                                           ZeltoLib::Utils::FloatText(spline.lengths[k]) +
                                           " (leave the lengths out to have them computed)");
        }
    }
    if (!SameLength(storedTotal, spline.totalLength)) {
        throw Engine::ContentError("totalLength", ZeltoLib::Utils::FloatText(storedTotal) +
                                                      " is not the sum of the lengths " +
                                                      ZeltoLib::Utils::FloatText(spline.totalLength));
    }
    // The stored values stay: they are what the editor measured.
    spline.lengths = stored;
    spline.totalLength = storedTotal;
}

}  // namespace ZeltoGame::Templates::Spline
