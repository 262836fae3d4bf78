#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/debug_line.h"

#include <vector>

namespace Engine {

/// Debug line segments for development. A line is shown in the next frame's rendering and stays for
/// `duration` seconds of frame time after it (0: in that frame only). The lines still to be shown are
/// readable (lines()), which is how tests see what was drawn.
class DebugDraw {
  public:
    /// A duration that is not a number above 0 counts as 0.
    static void Line(Vector3 start, Vector3 end, Color color = Color::white, float duration = 0.0f);
    /// The lines the next rendering shows, in the order they were drawn.
    [[nodiscard]] static const std::vector<DebugLine>& lines() noexcept;
};

}  // namespace Engine
