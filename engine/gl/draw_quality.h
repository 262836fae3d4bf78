#pragma once

#include "engine/gl/gl_backend.h"

#include <cstdint>
#include <string_view>

namespace Engine {

/// The steps of drawing quality, finest first; each draws less than the one before it, taking away
/// what costs most where the drawing is done on the CPU: shadows, then smoothed edges, then pixels.
enum class DrawQuality : std::uint8_t {
    /// Shadows, smoothed edges (multisampling), the screen's resolution.
    High,
    /// Smoothed edges, the screen's resolution.
    NoShadows,
    /// Neither, at the screen's resolution.
    Low,
    /// Neither, the views drawn at three quarters of the screen's resolution and scaled up.
    ThreeQuarterResolution,
    /// Neither, the views drawn at half the screen's resolution and scaled up.
    HalfResolution,
};

/// The cheapest step.
inline constexpr DrawQuality LowestDrawQuality = DrawQuality::HalfResolution;

/// The backend's settings at `quality`, with `debugDraw` as given.
[[nodiscard]] GlBackendSettings SettingsAt(DrawQuality quality, bool debugDraw = false) noexcept;

/// What `quality` draws, for messages: "shadows and smoothed edges at full resolution".
[[nodiscard]] std::string_view Describe(DrawQuality quality) noexcept;

/// Whether `renderer`, an OpenGL implementation's name (GL_RENDERER), is one that draws on the CPU:
/// Mesa's llvmpipe, softpipe and swrast, SwiftShader, Windows' basic render driver and the like.
[[nodiscard]] bool IsSoftwareRenderer(std::string_view renderer) noexcept;

}  // namespace Engine
