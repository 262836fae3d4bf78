#include "engine/render/trail_renderer.h"

#include "engine/render/render_frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <ranges>

namespace Engine {

TrailRenderer::TrailRenderer() = default;
TrailRenderer::~TrailRenderer() = default;

std::vector<Vector3> TrailRenderer::positions() const {
    std::vector<Vector3> result;
    result.reserve(points_.size());
    for (const Point& point : points_) {
        result.push_back(point.position);
    }
    return result;
}

void TrailRenderer::Advance(float now) {
    std::erase_if(points_, [this, now](const Point& point) { return now - point.born > time; });
    if (!emitting) {
        return;
    }
    const Vector3 head = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    }
}

void TrailRenderer::AddTo(RenderFrame& frame) const {
    if (points_.size() < 2) {
        return;
    }
    RenderFrame::LineDraw line;
    for (const Point& point : std::views::reverse(points_)) {
        line.points.push_back(point.position);
    }
    line.startWidth = startWidth;
    line.endWidth = endWidth;
    line.startColor = startColor;
    line.endColor = endColor;
    line.material = LookOf(0);
    line.layer = sceneObject()->layer();
    frame.lines.push_back(std::move(line));
}

}  // namespace Engine
