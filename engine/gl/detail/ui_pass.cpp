#include "engine/gl/detail/ui_pass.h"

#include "engine/gl/detail/text_quads.h"
#include "engine/math/rect.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <epoxy/gl.h>

namespace Engine::detail {
namespace {

void AddImage(const Image& image, const Rect& rect, DrawBatch& batch, Vector2 white) {
    const Color c = image.color;
    batch.AddQuad({{rect.xMin(), rect.yMin(), 0.0f}, c, white}, {{rect.xMax(), rect.yMin(), 0.0f}, c, white},
                  {{rect.xMax(), rect.yMax(), 0.0f}, c, white}, {{rect.xMin(), rect.yMax(), 0.0f}, c, white});
}

/// The batch program's variant for coverage or for pictures in use, drawing onto the screen.
void UseBatch(DrawContext& context, bool picture, const Matrix4x4& toScreen) {
    const BatchProgram& batch = context.Batch(picture);
    batch.program.Use();
    ShaderProgram::Set(batch.viewProjection, toScreen);
    ShaderProgram::Set(batch.atlas, AtlasUnit);
}

/// The image's sprite over its rectangle, tinted by its colour, in a draw of its own (the batch's
/// earlier quads go first, so the drawing order holds). False when the sprite's picture is missing.
bool DrawSprite(const Image& image, const Rect& rect, DrawContext& context, const Matrix4x4& toScreen) {
    const GLuint texture = context.textures.Get(image.sprite.name, TextureWrap::Clamp);
    if (texture == 0) {
        return false;
    }
    context.batch.Flush(GL_TRIANGLES);
    UseBatch(context, true, toScreen);
    glBindTexture(GL_TEXTURE_2D, texture);
    const Color c = image.color;
    context.batch.AddQuad({{rect.xMin(), rect.yMin(), 0.0f}, c, {0.0f, 0.0f}},
                          {{rect.xMax(), rect.yMin(), 0.0f}, c, {1.0f, 0.0f}},
                          {{rect.xMax(), rect.yMax(), 0.0f}, c, {1.0f, 1.0f}},
                          {{rect.xMin(), rect.yMax(), 0.0f}, c, {0.0f, 1.0f}});
    context.batch.Flush(GL_TRIANGLES);
    UseBatch(context, false, toScreen);
    context.atlas.Bind();
    return true;
}

void AddText(const Text& text, const Rect& screenRect, DrawContext& context) {
    const TextLayout& layout = text.layout();
    if (layout.glyphs.empty()) {
        return;
    }
    // Screen pixels per canvas unit of this widget: the canvas's scale and any scale above the text.
    const float ownWidth = text.rectTransform()->rect().width;
    const float scale = ownWidth > 0.0f ? screenRect.width / ownWidth : text.canvas()->scaleFactor();
    if (!(scale > 0.0f)) {
        return;
    }
    const auto anchor = static_cast<int>(text.alignment);
    TextPlacement placement;
    placement.boxLeft = screenRect.xMin() / scale;
    placement.boxWidth = screenRect.width / scale;
    placement.alignment = static_cast<LineAlignment>(anchor % 3);
    const float boxTop = screenRect.yMax() / scale;
    const float boxHeight = screenRect.height / scale;
    // Upper, middle, lower: the rows of TextAnchor, moving the block down by none, half or all of
    // the room left.
    const int row = anchor / 3;
    placement.top = boxTop - (boxHeight - layout.size.y) * 0.5f * static_cast<float>(row);
    placement.pixelsPerUnit = scale;
    placement.toBatch = Matrix4x4::Scale({scale, scale, 1.0f});
    AddTextQuads(text.runs(), layout, placement, context.atlas, context.batch);
}

}  // namespace

void DrawInterface(DrawContext& context, std::span<const DrawnWidget> widgets, int width, int height) {
    if (widgets.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Matrix4x4 toScreen =
        Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    UseBatch(context, false, toScreen);
    context.atlas.Bind();
    for (const DrawnWidget& drawn : widgets) {
        if (const auto* image = dynamic_cast<const Image*>(drawn.widget.Get())) {
            if (image->sprite.empty() || !DrawSprite(*image, drawn.screenRect, context, toScreen)) {
                AddImage(*image, drawn.screenRect, context.batch, context.atlas.whiteUv());
            }
        } else if (const auto* text = dynamic_cast<const Text*>(drawn.widget.Get())) {
            AddText(*text, drawn.screenRect, context);
        }
    }
    context.batch.Flush(GL_TRIANGLES);
}

}  // namespace Engine::detail
