#include "engine/gl/gl_backend.h"

#include "engine/core/log.h"
#include "engine/gl/detail/draw_context.h"
#include "engine/gl/detail/gl_string.h"
#include "engine/gl/detail/render_targets.h"
#include "engine/gl/detail/ui_pass.h"
#include "engine/gl/detail/world_pass.h"
#include "engine/input/screen.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_widgets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

GlBackend::GlBackend(const GlBackendSettings& settings) {
    // Found now, so a missing font stops the program at the start with its message.
    static_cast<void>(FontFace::Regular());
    static_cast<void>(FontFace::Bold());
    context_ = std::make_unique<detail::DrawContext>();
    Apply(settings);
    Log::Info("OpenGL: " + detail::GlString(GL_RENDERER) + ", " + detail::GlString(GL_VERSION));
}

GlBackend::~GlBackend() = default;

void GlBackend::Apply(const GlBackendSettings& settings) {
    settings_ = settings;
    // Also takes a NaN to the screen's resolution.
    settings_.drawingScale =
        std::isnan(settings.drawingScale)
            ? 1.0f
            : std::clamp(settings.drawingScale, GlBackendSettings::MinimumDrawingScale, 1.0f);
    context_->debugDraw = settings_.debugDraw;
    if (!settings_.shadows) {
        context_->shadows.reset();
    } else if (!context_->shadows) {
        context_->shadows = std::make_unique<detail::ShadowMap>();
    }
    if (!settings_.multisample) {
        multisample_.reset();
    } else if (!multisample_) {
        constexpr int Samples = 4;
        multisample_ = std::make_unique<detail::OffscreenTarget>(Samples);
    }
    if (settings_.drawingScale == 1.0f) {
        reduced_.reset();
    } else if (!reduced_) {
        reduced_ = std::make_unique<detail::OffscreenTarget>(1);
    }
}

void GlBackend::WarmUp(const RenderFrame& frame, std::span<const GlBackendSettings> later) {
    context_->BuildPrograms();
    // What the settings draw with is set aside while `later` draw with buffers of their own, and
    // taken back after: made again, it would cost its first use once more.
    const GlBackendSettings kept = settings_;
    std::unique_ptr<detail::ShadowMap> shadows = std::move(context_->shadows);
    std::unique_ptr<detail::OffscreenTarget> multisample = std::move(multisample_);
    std::unique_ptr<detail::OffscreenTarget> reduced = std::move(reduced_);
    for (const GlBackendSettings& each : later) {
        Apply(each);
        Draw(frame);
    }
    settings_ = kept;
    context_->debugDraw = kept.debugDraw;
    context_->shadows = std::move(shadows);
    multisample_ = std::move(multisample);
    reduced_ = std::move(reduced);
}

void GlBackend::Draw(const RenderFrame& frame) {
    detail::DrawContext& context = *context_;
    ++context.frame;
    const int width = Screen::width();
    const int height = Screen::height();
    // The views go into the multisampled buffer, or else the reduced one, or else straight into the
    // window's; a multisampled one is copied into the reduced one (their sizes match), which is
    // copied into the window's, scaled up.
    int drawWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * settings_.drawingScale)));
    int drawHeight =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * settings_.drawingScale)));
    const bool reduced =
        reduced_ && (drawWidth != width || drawHeight != height) && reduced_->Prepare(drawWidth, drawHeight);
    if (!reduced) {
        drawWidth = width;
        drawHeight = height;
    }
    const bool multisampled = multisample_ && multisample_->Prepare(drawWidth, drawHeight);
    const GLuint reducedTarget = reduced ? reduced_->framebuffer() : 0;
    context.target = multisampled ? multisample_->framebuffer() : reducedTarget;
    context.width = drawWidth;
    context.height = drawHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, context.target);
    glViewport(0, 0, drawWidth, drawHeight);
    if (frame.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) {
        detail::DrawCameraView(context, frame, frame.cameras[i], i == 0);
    }
    if (multisampled) {
        multisample_->CopyInto(reducedTarget, drawWidth, drawHeight);
    }
    if (reduced) {
        reduced_->CopyInto(0, width, height);
    }
    context.target = 0;
    context.width = width;
    context.height = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const std::vector<DrawnWidget> widgets = UiWidgets::InDrawingOrder();
    detail::DrawInterface(context, widgets, width, height);
    context.meshes.EndFrame(context.frame);
}

}  // namespace Engine
