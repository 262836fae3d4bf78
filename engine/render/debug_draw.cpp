/*
 * Appends debug lines to the shared render state and hands out that same list, so a held reference
 * also shows later additions.
 */
#include "engine/render/debug_draw.h"

#include "engine/render/detail/render_state.h"

namespace Engine {

void DebugDraw::Line(Vector3 start, Vector3 end, Color color, float duration) {
    detail::State().debugLines.push_back({start, end, color, duration > 0.0f ? duration : 0.0f});
}

const std::vector<DebugLine>& DebugDraw::lines() noexcept {
    return detail::State().debugLines;
}

}  // namespace Engine
