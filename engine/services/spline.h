#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/services/spline_sample.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

/// A road: a smooth curve through control points (a Catmull-Rom spline, in the object's local space),
/// measured along its length in world space. A place on it is a fraction of its world length, 0 at the
/// first point and 1 at the last, so equal steps of fraction are equal distances along the road.
/// Needs ServicesModule for scene files.
class Spline final : public Behaviour {
  public:
    /// The control points, in the object's local space, in road order; the curve passes through each.
    /// A scene file must give at least two.
    std::vector<Vector3> points;

    Spline();
    ~Spline() override;

    /// The world length of the curve; 0 with fewer than two points.
    [[nodiscard]] float Length() const;
    /// The place reached from `fraction` after `distance` along the road (backwards when negative),
    /// clamped to [0, 1]: travelling past the end stops at 1. On a road of length 0 any positive
    /// distance reaches 1. A distance that is not a finite number moves nothing.
    [[nodiscard]] double Travel(double fraction, float distance) const;
    /// The world position and up vector at `fraction` (clamped to [0, 1]). Up is the object's up axis
    /// turned to stand at right angles to the road, so the road has no roll. With no points, the
    /// object's own position and up.
    [[nodiscard]] SplineSample Evaluate(double fraction) const;

    ZELTO_REFLECT(Spline, (), (points))

  private:
    struct Sample {
        /// Segment and parameter on it.
        int segment = 0;
        float t = 0.0f;
        /// World distance from the start.
        double distance = 0.0;
    };

    /// Rebuilds the length table when the points or the object's pose changed since the last call.
    void Measure() const;
    /// The four control points of `segment` (from point `segment` to the next).
    [[nodiscard]] std::array<Vector3, 4> Controls(int segment) const;
    [[nodiscard]] Vector3 LocalPoint(int segment, float t) const;
    [[nodiscard]] Vector3 LocalTangent(int segment, float t) const;

    mutable std::vector<Vector3> measuredPoints_;
    mutable std::uint64_t measuredPose_ = 0;
    mutable bool measured_ = false;
    mutable std::vector<Sample> samples_;
};

}  // namespace Engine
