#include "game/progress/keep_on_screen_mono.h"

#include "engine/assets/errors.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_run.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ZeltoGame::Mono {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The size text is measured at; the block's world size does not depend on it.
constexpr float MeasureSize = 64.0f;
/// Moves toward the fit, each one exact for the corner that sets it; a few settle every corner.
constexpr int FitPasses = 4;
/// A viewport distance below any that shows.
constexpr float Settled = 1e-5f;

/// The viewport move along one axis that brings [low, high] within [band, 1 - band]; a span wider
/// than that room is centred.
float AxisShift(float low, float high, float band) {
    if (high - low > 1.0f - 2.0f * band) {
        return 0.5f - (low + high) * 0.5f;
    }
    if (low < band) {
        return band - low;
    }
    if (high > 1.0f - band) {
        return 1.0f - band - high;
    }
    return 0.0f;
}

}  // namespace

void KeepOnScreenMono::CheckContent(KeepOnScreenMono& keep) {
    if (!keep.label) {
        throw Engine::ContentError("label", "must name the text to keep on the screen");
    }
    if (keep.label->transform() == keep.transform() ||
        !keep.label->transform()->IsChildOf(keep.transform())) {
        throw Engine::ContentError("label", "must lie on a child of the object (it is the part that moves)");
    }
    if (!(keep.edgeBand >= 0.0f && keep.edgeBand < 0.5f)) {
        throw Engine::ContentError("edgeBand", "must be 0 or more and below 0.5 (a share of the screen)");
    }
    if (!(keep.drawDistance > 0.0f)) {
        throw Engine::ContentError("drawDistance", "must lie before the camera (above 0)");
    }
}

Vector2 KeepOnScreenMono::BlockSize(const Engine::TextMesh& text) {
    const std::vector<Engine::TextRun> runs = {{text.text, {text.color, MeasureSize, text.bold, false}}};
    const Engine::TextLayout layout = Engine::TextLayout::Measure(runs);
    // A line is characterSize high: the regular face's line spacing, whatever the face, as drawn.
    const Engine::FontFace& face = Engine::FontFace::Regular();
    const float unit = text.characterSize / (face.lineSpacing() * face.Scale(MeasureSize));
    const float outline = 2.0f * text.outlineWidth * text.characterSize;
    return {layout.size.x * unit + outline, layout.size.y * unit + outline};
}

Vector3 KeepOnScreenMono::Fit(const Engine::Camera& camera, Vector3 centre, Vector2 size, float edgeBand) {
    const Engine::Ref<Engine::Transform> view = camera.transform();
    // The view's height and width at a depth of 1.
    const float viewHeight = 2.0f * Engine::Mathf::Tan(camera.fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    const float viewWidth = viewHeight * camera.aspect();
    const Vector3 half{size.x * 0.5f, size.y * 0.5f, 0.0f};
    Vector3 fitted = centre;
    for (int pass = 0; pass < FitPasses; ++pass) {
        // Per axis: the lowest and the highest corner, and their depths.
        Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vector2 high = -low;
        Vector2 lowDepth;
        Vector2 highDepth;
        for (int corner = 0; corner < 4; ++corner) {
            const Vector3 offset{(corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                                 0.0f};
            const Vector3 viewport = camera.WorldToViewportPoint(fitted + offset);
            if (viewport.z <= 0.0f) {
                // Behind the camera: nothing to keep in view.
                return centre;
            }
            for (int axis = 0; axis < 2; ++axis) {
                if (viewport[axis] < low[axis]) {
                    low[axis] = viewport[axis];
                    lowDepth[axis] = viewport.z;
                }
                if (viewport[axis] > high[axis]) {
                    high[axis] = viewport[axis];
                    highDepth[axis] = viewport.z;
                }
            }
        }
        const float across = AxisShift(low.x, high.x, edgeBand);
        const float upward = AxisShift(low.y, high.y, edgeBand);
        if (Engine::Mathf::Abs(across) < Settled && Engine::Mathf::Abs(upward) < Settled) {
            break;
        }
        // A move along the camera's right or up keeps every depth, so it moves the corner that set
        // the shift by exactly that much.
        const float acrossDepth = across > 0.0f ? lowDepth.x : highDepth.x;
        const float upwardDepth = upward > 0.0f ? lowDepth.y : highDepth.y;
        fitted = fitted + view->right() * (across * acrossDepth * viewWidth) +
                 view->up() * (upward * upwardDepth * viewHeight);
    }
    return fitted;
}

void KeepOnScreenMono::Awake() {
    if (label) {
        // Hidden until it is first fitted: a text made during a frame has its first LateUpdate in the
        // next.
        label->SetEnabled(false);
    }
}

void KeepOnScreenMono::LateUpdate() {
    if (!label) {
        return;
    }
    const Engine::Ref<Engine::Transform> text = label->transform();
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) {
        text->SetLocalPosition(Vector3::zero);
        text->SetLocalScale(Vector3::one);
        label->SetEnabled(true);
        return;
    }
    if (label->text != measured_) {
        measured_ = label->text;
        size_ = BlockSize(*label);
    }
    const Vector3 fitted = Fit(*camera, transform()->position(), size_, edgeBand);
    // Drawn nearer along the same line of sight and smaller by as much: the same look, before the
    // scene.
    const Vector3 eye = camera->transform()->position();
    const float depth = camera->WorldToViewportPoint(fitted).z;
    const float shrink = depth > drawDistance ? drawDistance / depth : 1.0f;
    text->SetPosition(eye + (fitted - eye) * shrink);
    text->SetLocalScale(Vector3::one * shrink);
    label->SetEnabled(true);
}

}  // namespace ZeltoGame::Mono
