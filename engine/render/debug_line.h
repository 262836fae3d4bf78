#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

/// A debug line segment (DebugDraw::Line) in world space.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    /// Seconds it stays after the frame it is next drawn in; 0 or less: that frame only.
    float remaining = 0.0f;

    friend bool operator==(const DebugLine&, const DebugLine&) = default;
};

}  // namespace Engine
