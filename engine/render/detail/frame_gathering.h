#pragma once

#include "engine/render/detail/render_state.h"
#include "engine/render/render_frame.h"

namespace Engine::detail {

/// `frame` filled from what runs now and from `kept`: the queued and immediate meshes and the debug
/// lines of the rendering, and its frame number.
void GatherFrame(RenderFrame& frame, const UngatheredFrame& kept);

/// The last rendering's frame, gathered now if that rendering only kept what it needs; every later
/// rendering gathers at once.
[[nodiscard]] const RenderFrame& ReadLastFrame();

}  // namespace Engine::detail
