#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "game/templates/i_editor_reset.h"
#include "game/templates/spline/spline_walker.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace ZeltoGame::Templates::Spline {

/// A chain of cubic Bezier curves whose control points lie in its object's local space. A spline of n
/// curves has 3n + 1 points; curve k is points 3k to 3k + 3. Points whose index is a multiple of 3 are
/// anchors (anchor a is point 3a), the others handles: 3a - 1 before anchor a, 3a + 1 after it.
///
/// At run time it walks SplineWalkers along its arc length and answers points, distances, velocities
/// and closest points; "world" means through the object's transform at the time of the call. It relies
/// on at least one curve, one stored length per curve and `totalLength` their sum: the editing
/// operations below keep them so after every edit (a looped spline stays closed too), and scene files
/// are checked when they load. Nothing recomputes the lengths at run time.
///
/// At creation (Awake) it samples itself every `SamplePointGapLength` of arc length, once, for
/// GetClosestPoint: that table follows neither later edits nor later moves of the object.
class BezierSpline final : public Engine::Behaviour, public IEditorReset {
  public:
    /// The tangent rule at an anchor, applied by the editing operations to the handle opposite the
    /// one that moved. Stored in scene data as a number or a name.
    enum class BezierControlPointMode : std::int32_t {
        Free = 0,
        /// The opposite handle keeps its length and turns to continue the moved side's tangent.
        Aligned = 1,
        /// The opposite handle mirrors the moved side through the anchor.
        Mirrored = 2,
    };
    BOOST_DESCRIBE_NESTED_ENUM(BezierControlPointMode, Free, Aligned, Mirrored)

    /// One entry of the table built at creation.
    struct Sample {
        /// The global parameter at the sample.
        float t;
        /// The sample's world position when the table was built.
        Engine::Vector3 pos;
    };

    /// The spacing of the sample table, in the units of `lengths`.
    static constexpr float SamplePointGapLength = 0.05f;

    /// The control points, in local space.
    std::vector<Engine::Vector3> points;
    /// One entry per anchor; point i belongs to entry (i + 1) / 3, so an anchor and its handles share
    /// one. Only the editing operations read it.
    std::vector<BezierControlPointMode> modes;
    /// The sum of `lengths`.
    float totalLength = 0.0f;
    /// The arc length of each curve over t in [0, 1], in local units.
    std::vector<float> lengths;
    /// Built at creation; not stored with scenes.
    std::vector<Sample> samplePoints;
    /// Read through Loop(); written through SetLoop, which closes the spline.
    bool loop = false;
    /// Read through Snap(); written through SetSnap, which flattens the spline.
    bool snap = false;
    ZELTO_REFLECT(BezierSpline, (), (points, modes, totalLength, lengths, loop, snap))

    /// (point count - 1) / 3.
    [[nodiscard]] int CurveCount() const noexcept;
    [[nodiscard]] int ControlPointCount() const noexcept { return static_cast<int>(points.size()); }
    [[nodiscard]] Engine::Vector3 GetControlPointLocal(int i) const;

    // Run time.

    /// {curve 0, distance 0, the world position of the first point, t 0}.
    [[nodiscard]] SplineWalker GetStartWalker() const;
    /// {the last curve, its length, the world position of the last point, t 1}.
    [[nodiscard]] SplineWalker GetEndWalker() const;
    /// The walker at global parameter `t`, clamped to [0, 1]; t = 1 gives the end of the last curve.
    [[nodiscard]] SplineWalker GetWalker(float t) const;
    /// Moves the walker forward by an arc length of 0 or more; past the end it is the end walker.
    /// Reaching a curve's length exactly moves it on to the start of the next curve.
    void Walk(SplineWalker& walker, float distance) const;
    /// Moves the walker backward by an arc length of 0 or more; past the start it is the start walker.
    void WalkBack(SplineWalker& walker, float distance) const;
    /// The arc length from `wFrom` to `wTo`, negative when `wTo` has the smaller t.
    [[nodiscard]] float GetSignedDistance(const SplineWalker& wFrom, const SplineWalker& wTo) const;
    /// The arc length between two walkers, never negative.
    [[nodiscard]] float Distance(const SplineWalker& w1, const SplineWalker& w2) const;
    /// The world position at global parameter `t` (clamped to [0, 1]).
    [[nodiscard]] Engine::Vector3 GetPointWorld(float t) const;
    /// The world position at an arc length from the start: the first point at 0 or less, the last at
    /// `totalLength` or more.
    [[nodiscard]] Engine::Vector3 GetPointAtDistance(float distance) const;
    /// The derivative of the curve under `t` with respect to that curve's own parameter, turned and
    /// scaled (not moved) into world space.
    [[nodiscard]] Engine::Vector3 GetVelocity(float t) const;
    /// GetVelocity(t) normalized; zero where the velocity is not longer than 0.00001.
    [[nodiscard]] Engine::Vector3 GetDirection(float t) const;
    /// The walker at the point nearest to world position `pos`, found on the sample table (the spline
    /// as it was at creation). With fewer than two samples: the walker at the only sample, or at the
    /// start.
    [[nodiscard]] SplineWalker GetClosestPoint(Engine::Vector3 pos) const;

    // Editing. Every operation leaves `lengths` and `totalLength` current, and a looped spline closed.

    /// The default shape: one straight curve (1,0,0) to (4,0,0), both anchors Free, not looped or
    /// snapped.
    void Reset() override;
    /// Moves point i to `point` (y = 0 while snapping). An anchor takes its handles along (in a loop
    /// the first and last anchors move as one); then the anchor's mode is enforced on the handle
    /// opposite point i.
    void SetControlPointLocal(int i, Engine::Vector3 point);
    [[nodiscard]] BezierControlPointMode GetControlPointMode(int index) const;
    /// Sets the mode of point `index`'s anchor (in a loop the first and last anchors share it) and
    /// enforces it on the handle opposite that point.
    void SetControlPointMode(int index, BezierControlPointMode mode);
    [[nodiscard]] bool Loop() const noexcept { return loop; }
    /// True closes the spline: the last anchor goes onto the first and takes its mode. False only
    /// clears the flag, leaving the shape.
    void SetLoop(bool value);
    [[nodiscard]] bool Snap() const noexcept { return snap; }
    /// True puts every point on y = 0, now and in every later move. False only clears the flag.
    void SetSnap(bool value);
    /// Reverses the direction of travel: the points in reverse order, with their anchors' modes.
    void Reverse();
    /// Inserts after curve `curveIdx` (clamped to the curves) a copy of that curve moved by its chord,
    /// so it starts at that curve's end; the curve after it now starts at the new end anchor and keeps
    /// its handles. The spline must have a curve.
    void AddCurve(int curveIdx);
    /// Removes curve `curveIdx` (0 or more): its start anchor and the two handles after it, or, for
    /// the last curve, its handles and end anchor. An index past the last curve does nothing. The
    /// spline must keep a curve: it needs two or more.
    void RemoveCurve(int curveIdx);

    /// The scene loader's check of a spline read from a file, before anything wakes: 3n + 1 points
    /// with n of 1 or more, one mode per anchor (none given: all Free), a looped spline closed
    /// (its end anchors on one point, with one mode). Lengths left out are computed, as an editor
    /// stores them; given ones must be the curves' lengths (within 1e-4 of them, relatively) and
    /// `totalLength` their sum, and stay as given. Engine::ContentError names what is wrong.
    static void FillFromFile(BezierSpline& spline);

  protected:
    /// Builds the sample table.
    void Awake() override;

  private:
    /// Start index of the curve under global parameter `t`, which becomes that curve's own parameter.
    int GetIdx(float& t) const;
    /// (curveIdx + curveT) / CurveCount().
    [[nodiscard]] float GetT(int curveIdx, float curveT) const;
    /// The curve's derivative at t clamped to [0, 1].
    static Engine::Vector3 GetFirstDerivative(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                              Engine::Vector3 p3, float t) noexcept;

    /// The walker gets curve `c` at arc length `d` into it, with its position and parameter.
    void PlaceOnCurve(SplineWalker& walker, int c, float d) const;
    /// The arc length from `nearWalker` forward to `farWalker`.
    [[nodiscard]] float ForwardDistance(const SplineWalker& nearWalker, const SplineWalker& farWalker) const;
    [[nodiscard]] Engine::Vector3 ToWorld(Engine::Vector3 local) const;
    [[nodiscard]] float LengthOf(int curveIdx) const;
    void AssertRunnable() const;

    /// Resizes `lengths` to the curve count, measures every curve and sums `totalLength`.
    void UpdateLengths();
    /// Re-applies the mode of point i's anchor to the handle opposite point i.
    void EnforceMode(int i);
    /// The last anchor onto the first with its mode, and the first anchor's mode enforced.
    void CloseLoop();
};

}  // namespace ZeltoGame::Templates::Spline
