#pragma once

#include "engine/gl/detail/draw_context.h"
#include "engine/render/render_frame.h"

namespace Engine::detail {

/// Draws what one camera sees of `frame` over the whole viewport: the depth is cleared, and the
/// colour too (to the camera's background) when `clearColor`. In order: opaque meshes, transparent
/// meshes far to near, lines, particles far to near, world text, the immediate meshes, debug lines and
/// gizmos (with DrawContext::debugDraw). Everything that blends is drawn without writing depth.
void DrawCameraView(DrawContext& context, const RenderFrame& frame, const RenderFrame::CameraView& view,
                    bool clearColor);

}  // namespace Engine::detail
