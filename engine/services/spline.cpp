#include "engine/services/spline.h"

#include "engine/scene/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

/// Samples per segment of the length table: enough that the distance along a bend and the straight
/// distance between samples differ by far less than a frame's travel.
constexpr int SamplesPerSegment = 32;

/// [0, 1]; not a number counts as 0.
double ClampFraction(double fraction) noexcept {
    return fraction > 0.0 ? std::min(fraction, 1.0) : 0.0;
}

}  // namespace

Spline::Spline() = default;
Spline::~Spline() = default;

std::array<Vector3, 4> Spline::Controls(int segment) const {
    // Uniform Catmull-Rom; the ends are extended by mirroring the neighbouring point, so the curve
    // leaves the first point towards the second and arrives at the last from the one before.
    const auto at = [this](int index) { return points[static_cast<std::size_t>(index)]; };
    const int last = static_cast<int>(points.size()) - 1;
    const Vector3 p1 = at(segment);
    const Vector3 p2 = at(segment + 1);
    return {segment > 0 ? at(segment - 1) : p1 * 2.0f - p2, p1, p2,
            segment + 1 < last ? at(segment + 2) : p2 * 2.0f - p1};
}

Vector3 Spline::LocalPoint(int segment, float t) const {
    const auto [p0, p1, p2, p3] = Controls(segment);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 Spline::LocalTangent(int segment, float t) const {
    const auto [p0, p1, p2, p3] = Controls(segment);
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * t) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * t * t)) *
           0.5f;
}

void Spline::Measure() const {
    const Ref<Transform> pose = transform();
    const std::uint64_t version = pose ? pose->poseVersion() : 0;
    if (measured_ && version == measuredPose_ && points == measuredPoints_) {
        return;
    }
    measured_ = true;
    measuredPose_ = version;
    measuredPoints_ = points;
    samples_.clear();
    if (points.size() < 2 || !pose) {
        return;
    }
    const int segments = static_cast<int>(points.size()) - 1;
    Vector3 previous = pose->TransformPoint(points.front());
    samples_.push_back({0, 0.0f, 0.0});
    for (int segment = 0; segment < segments; ++segment) {
        for (int k = 1; k <= SamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(SamplesPerSegment);
            const Vector3 point = pose->TransformPoint(LocalPoint(segment, t));
            const double distance =
                samples_.back().distance + static_cast<double>(Vector3::Distance(previous, point));
            samples_.push_back({segment, t, distance});
            previous = point;
        }
    }
}

float Spline::Length() const {
    Measure();
    return samples_.empty() ? 0.0f : static_cast<float>(samples_.back().distance);
}

double Spline::Travel(double fraction, float distance) const {
    const double from = ClampFraction(fraction);
    if (!std::isfinite(distance)) {
        return from;
    }
    const auto total = static_cast<double>(Length());
    if (total <= 0.0) {
        return distance > 0.0f ? 1.0 : from;
    }
    return ClampFraction(from + static_cast<double>(distance) / total);
}

SplineSample Spline::Evaluate(double fraction) const {
    Measure();
    const Ref<Transform> pose = transform();
    if (!pose) {
        return {};
    }
    const Vector3 objectUp = pose->up();
    if (samples_.size() < 2) {
        return {points.empty() ? pose->position() : pose->TransformPoint(points.front()), objectUp};
    }
    const double target = ClampFraction(fraction) * samples_.back().distance;
    // The first sample beyond the target (the last one at the very end), and the one before it.
    const auto after = std::upper_bound(samples_.begin() + 1, samples_.end() - 1, target,
                                        [](double d, const Sample& sample) { return d < sample.distance; });
    const Sample& next = *after;
    const Sample& before = *(after - 1);
    const double span = next.distance - before.distance;
    const float ratio =
        span > 0.0 ? static_cast<float>(std::clamp((target - before.distance) / span, 0.0, 1.0)) : 0.0f;
    // Where a segment starts, the sample before belongs to the previous segment (at t = 1).
    const float fromT = before.segment == next.segment ? before.t : 0.0f;
    const float t = fromT + (next.t - fromT) * ratio;

    const Vector3 position = pose->TransformPoint(LocalPoint(next.segment, t));
    const Vector3 tangent = pose->TransformVector(LocalTangent(next.segment, t)).Normalized();
    Vector3 up = (objectUp - tangent * Vector3::Dot(objectUp, tangent)).Normalized();
    if (up == Vector3::zero) {
        // The road runs along the object's up axis there.
        up = tangent == Vector3::zero ? objectUp : Vector3::Cross(tangent, pose->right()).Normalized();
    }
    return {position, up};
}

}  // namespace Engine
