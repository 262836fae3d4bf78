#pragma once

#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"

#include <memory>
#include <span>

namespace Engine {

namespace detail {
struct DrawContext;
class OffscreenTarget;
}  // namespace detail

/// How the backend draws.
struct GlBackendSettings {
    /// The smallest drawingScale.
    static constexpr float MinimumDrawingScale = 0.25f;

    /// Debug lines (RenderFrame::debugLines) and gizmos (RenderFrame::gizmos) are development aids:
    /// drawn only when this is on. The frame holds them either way.
    bool debugDraw = false;
    /// Edges smoothed by drawing with 4 samples a pixel (fewer where the implementation has fewer).
    bool multisample = true;
    /// Lit meshes shadowed from the sun: one shadow map over each camera's view, up to 60 units
    /// from the camera.
    bool shadows = true;
    /// The share of the screen's width and height the cameras' views are drawn at, scaled up to the
    /// screen (the interface is drawn over them at the screen's own resolution): from
    /// MinimumDrawingScale to 1, the screen's resolution.
    float drawingScale = 1.0f;

    friend bool operator==(const GlBackendSettings&, const GlBackendSettings&) = default;
};

/// The OpenGL 3.3 core drawing backend (installed with Graphics::SetBackend). Each frame it draws,
/// over the whole screen (Screen::width() x Screen::height() pixels), every camera's view in the order
/// the cameras started running (the first clears to its background colour, black without a camera),
/// then the screen interface (UiWidgets::InDrawingOrder) on top:
/// - meshes lit by one fixed sun (casting shadows, with GlBackendSettings::shadows) and an ambient
///   term, in their material's colour times its main texture; alpha below 1 blends, far to near; back
///   faces culled;
/// - lines and trails as ribbons turned to the camera; particles as soft round billboards; world text in
///   DejaVu Sans; debug lines and gizmos with GlBackendSettings::debugDraw;
/// - the cameras' views multisampled with GlBackendSettings::multisample, and drawn at
///   GlBackendSettings::drawingScale of the screen's resolution;
/// - interface images as their sprite tinted by their colour (or a rectangle of it), texts with their
///   markup's styles.
/// It draws into the current context's back buffer; showing it is the window's (GlWindow::Present).
class GlBackend final : public RenderBackend {
  public:
    /// Needs the OpenGL context current (GlWindow). Throws std::runtime_error when a shader does not
    /// build, FontNotFoundError when DejaVu Sans is not installed.
    explicit GlBackend(const GlBackendSettings& settings = {});
    ~GlBackend() override;

    void Draw(const RenderFrame& frame) override;

    /// Draws the next frames as `settings` say: what they turn on is made now, what they turn off is
    /// let go. A drawingScale outside its range is taken to the nearest end.
    void Apply(const GlBackendSettings& settings);
    [[nodiscard]] const GlBackendSettings& settings() const noexcept { return settings_; }
    /// Makes now what the first frames drawn with `later` (settings Apply may come to, such as lower
    /// quality steps) would otherwise make while the scene plays: every program variant is built, and
    /// `frame` is drawn once with each of `later`, through the buffers and copies they draw with, whose
    /// first use a software renderer pays with a compile of its own. Meant for while a loading screen
    /// shows. It draws into the window's back buffer, which the next Draw covers: call it after a
    /// present, before the next Draw. The settings stay as they were.
    void WarmUp(const RenderFrame& frame, std::span<const GlBackendSettings> later);

  private:
    GlBackendSettings settings_;
    std::unique_ptr<detail::DrawContext> context_;
    std::unique_ptr<detail::OffscreenTarget> multisample_;
    std::unique_ptr<detail::OffscreenTarget> reduced_;
};

}  // namespace Engine
