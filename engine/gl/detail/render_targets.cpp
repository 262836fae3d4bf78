/*
 * Provides two render targets: an offscreen colour and depth pair that is copied into another
 * framebuffer, and a depth-only texture for shadows. For the first, Prepare must return true for
 * the wanted size before anything is drawn into it, and CopyInto follows the drawing. The shadow
 * map has a fixed size and is complete after construction; BeginDrawing binds and clears it for
 * each new depth pass.
 */
#include "engine/gl/detail/render_targets.h"

#include <algorithm>

namespace Engine::detail {

OffscreenTarget::OffscreenTarget(int samples) {
    if (samples > 1) {
        GLint maximum = 0;
        // The request is capped at what the context offers: 8 samples asked for with a maximum of
        // 4 give 4.
        glGetIntegerv(GL_MAX_SAMPLES, &maximum);
        // Fewer than two: no smoothing to be had.
        samples_ = maximum >= 2 ? std::min(samples, static_cast<int>(maximum)) : 0;
    }
}

// Returns whether the target can be used at this size. The storage is rebuilt only when the size
// changes, and a failure is remembered too, so a size that did not work is not tried again on each
// call.
bool OffscreenTarget::Prepare(int width, int height) {
    if (samples_ == 0) {
        return false;
    }
    if (width == width_ && height == height_) {
        return complete_;
    }
    width_ = width;
    height_ = height;
    // Assigning new handles deletes the old objects, so storage of the former size does not pile
    // up.
    framebuffer_ = GlHandle(GlHandle::Kind::Framebuffer);
    colour_ = GlHandle(GlHandle::Kind::Renderbuffer);
    depth_ = GlHandle(GlHandle::Kind::Renderbuffer);
    // Colour and depth share this helper because a framebuffer is complete only when its
    // attachments have the same sample count.
    const auto storage = [this](GLenum format) {
        if (samples_ > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width_, height_);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
        }
    };
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.name());
    storage(GL_RGBA8);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.name());
    storage(GL_DEPTH_COMPONENT24);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.name());
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The window's framebuffer is left bound after a rebuild, so the caller still has to bind the
    // one it draws into.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete_;
}

// Copies colour only; depth stays behind. With equal sizes, a multisampled source is resolved to
// one value per pixel on the way.
void OffscreenTarget::CopyInto(GLuint target, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    const bool scaled = width != width_ || height != height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    // Ends the split between read and draw framebuffers, leaving `target` bound for both.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

ShadowMap::ShadowMap() : texture_(GlHandle::Kind::Texture), framebuffer_(GlHandle::Kind::Framebuffer) {
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // With the comparison set below, a reference depth of at most 1 passes against this border,
    // which reads as lit.
    const GLfloat farthest[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    // Sampling returns the result of comparing a reference depth with the stored one, and linear
    // filtering then blends neighbouring results, softening shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.name(), 0);
    // There is no colour attachment, so colour drawing and reading are turned off for this
    // framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Changes the framebuffer, viewport and depth mask without putting them back, so the next pass
// must set its own.
void ShadowMap::BeginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glViewport(0, 0, Size, Size);
    // Clearing obeys the depth mask; with writes off, the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace Engine::detail
