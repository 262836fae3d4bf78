#include "engine/gl/gl_backend.h"

#include "engine/core/log.h"
#include "engine/gl/detail/draw_context.h"
#include "engine/gl/detail/render_targets.h"
#include "engine/gl/detail/ui_pass.h"
#include "engine/gl/detail/world_pass.h"
#include "engine/input/screen.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_widgets.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

GlBackend::GlBackend(const GlBackendSettings& settings) {
    // Found now, so a missing font stops the program at the start with its message.
    static_cast<void>(FontFace::Regular());
    static_cast<void>(FontFace::Bold());
    context_ = std::make_unique<detail::DrawContext>();
    context_->debugDraw = settings.debugDraw;
    if (settings.shadows) {
        context_->shadows = std::make_unique<detail::ShadowMap>();
    }
    if (settings.multisample) {
        constexpr int Samples = 4;
        multisample_ = std::make_unique<detail::MultisampleTarget>(Samples);
    }
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value == nullptr ? std::string("?") : std::string(reinterpret_cast<const char*>(value));
    };
    Log::Info("OpenGL: " + text(GL_RENDERER) + ", " + text(GL_VERSION));
}

GlBackend::~GlBackend() = default;

void GlBackend::Draw(const RenderFrame& frame) {
    detail::DrawContext& context = *context_;
    ++context.frame;
    const int width = Screen::width();
    const int height = Screen::height();
    const bool multisampled = multisample_ && multisample_->Begin(width, height);
    context.target = multisampled ? multisample_->framebuffer() : 0;
    context.width = width;
    context.height = height;
    glViewport(0, 0, width, height);
    if (frame.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) {
        detail::DrawCameraView(context, frame, frame.cameras[i], i == 0);
    }
    const std::vector<DrawnWidget> widgets = UiWidgets::InDrawingOrder();
    detail::DrawInterface(context, widgets, width, height);
    if (multisampled) {
        multisample_->Resolve();
    }
    context.meshes.EndFrame(context.frame);
}

}  // namespace Engine
