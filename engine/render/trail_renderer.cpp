/*
 * Records where the object has been as timed points, oldest first, and hands them to the frame as
 * one line, newest first.
 */
#include "engine/render/trail_renderer.h"

#include "engine/render/render_frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <utility>

namespace Engine {

TrailRenderer::TrailRenderer() = default;
TrailRenderer::~TrailRenderer() = default;

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> result;
    result.reserve(points_.size());
    for (const Point& point : points_) {
        result.push_back(point.position);
    }
    return result;
}

void TrailRenderer::Advance(float now) {
    // Runs even when not emitting, so a stopped trail still fades out. A point exactly `time` old
    // stays.
    std::erase_if(points_, [this, now](const Point& point) { return now - point.born > time; });
    if (!emitting) {
        return;
    }
    const Vector3 head = transform()->position();
    // Distance is measured from the last stored point, so slow movement adds up: at 0.04 per frame
    // with a minimum of 0.1, the third frame adds a point (0.12).
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    }
}

void TrailRenderer::AddTo(RenderFrame& frame) const {
    if (points_.size() < 2) {
        return;
    }
    // Reverse iterators rather than std::views: the fuzz build's clang 14 cannot compile libstdc++ 12's
    // ranges.
    std::vector<Vector3> newestFirst;
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        newestFirst.push_back(point->position);
    }
    frame.lines.push_back({std::move(newestFirst), startWidth, endWidth, startColor, endColor, LookOf(0),
                           sceneObject()->layer()});
}

}  // namespace Engine
