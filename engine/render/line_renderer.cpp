/*
 * Stores a line's points and, when a frame is gathered, appends them to it as one world-space
 * polyline with the line's current widths, colours, material look and layer. A line without points
 * still adds an entry, with an empty list.
 */
#include "engine/render/line_renderer.h"

#include "base/assert.h"
#include "engine/render/render_frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) {
    ZELTO_ASSERT(count >= 0, "a line cannot have fewer than 0 points");
    positions.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Setting a point never grows the line, so SetPositionCount has to make room first: index 3
    // needs a count of at least 4.
    ZELTO_ASSERT(index >= 0 && index < positionCount(), "no such point on the line");
    positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    ZELTO_ASSERT(index >= 0 && index < positionCount(), "no such point on the line");
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::AddTo(RenderFrame& frame) const {
    // Transforms a copy, because the stored points must stay in local space to follow the object
    // in later frames.
    std::vector<Vector3> points = positions;
    if (!useWorldSpace) {
        const Ref<Transform> pose = transform();
        for (Vector3& point : points) {
            point = pose->TransformPoint(point);
        }
    }
    frame.lines.push_back(
        {std::move(points), startWidth, endWidth, startColor, endColor, LookOf(0), sceneObject()->layer()});
}

}  // namespace Engine
