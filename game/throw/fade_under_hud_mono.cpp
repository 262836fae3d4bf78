/*
 * Dims child renderers according to how near the top of the screen they appear. Start records the
 * renderers and their original colors once; each LateUpdate projects their positions through the
 * main camera, turns the height into a visibility and writes the scaled alpha. The last visibility
 * is kept per child, so a material is touched only when the value changes.
 */
#include "game/throw/fade_under_hud_mono.h"

#include "engine/assets/errors.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ZeltoGame::Mono {

// The conditions are written as negated ranges so that a NaN, which fails every comparison, is
// refused too.
void FadeUnderHudMono::CheckContent(FadeUnderHudMono& fade) {
    if (!(fade.hudBand >= 0.0f && fade.hudBand <= 1.0f)) {
        throw Engine::ContentError("hudBand", "must lie within 0 and 1 (a share of the screen's height)");
    }
    if (!(fade.fadeBand >= 0.0f && fade.hudBand + fade.fadeBand <= 1.0f)) {
        throw Engine::ContentError("fadeBand",
                                   "must be 0 or more and end within the screen (hudBand + fadeBand "
                                   "at most 1)");
    }
}

float FadeUnderHudMono::Visibility(float fromTop) const {
    // A band of zero width is a hard edge, handled apart because the division below would be by
    // zero.
    if (fadeBand <= 0.0f) {
        return fromTop > hudBand ? 1.0f : 0.0f;
    }
    // With the default bands of 0.13 and 0.06, a child at 0.16 from the top gets 0.03 / 0.06, or
    // half its alpha.
    return Engine::Mathf::Clamp01((fromTop - hudBand) / fadeBand);
}

// Only children present now, with a renderer and a material, are recorded; those added later are
// not faded.
void FadeUnderHudMono::Start() {
    const Engine::Ref<Engine::Transform> root = transform();
    for (int k = 0; k < root->childCount(); ++k) {
        const Engine::Ref<Engine::Renderer> renderer =
            root->GetChild(k)->sceneObject()->GetBehaviour<Engine::Renderer>();
        if (renderer && renderer->sharedMaterial()) {
            faded_.push_back({renderer, renderer->sharedMaterial()->color()});
        }
    }
}

void FadeUnderHudMono::LateUpdate() {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    const int height = Engine::Screen::height();
    if (!camera || height <= 0) {
        return;
    }
    for (Faded& child : faded_) {
        if (!child.renderer || !child.renderer->sceneObject()->activeInHierarchy()) {
            continue;
        }
        const Engine::Vector3 screen = camera->WorldToScreenPoint(child.renderer->transform()->position());
        // Screen y grows upward, hence the subtraction: y = 840 of 1000 is 0.16 from the top. A
        // point behind the camera has no meaningful height, so the child keeps its last
        // visibility.
        const float visibility =
            screen.z > 0.0f ? Visibility(1.0f - screen.y / static_cast<float>(height)) : child.visibility;
        if (visibility == child.visibility) {
            continue;
        }
        child.visibility = visibility;
        // Starts from the recorded color, not the current one, so that repeated fades do not
        // multiply up.
        Engine::Color color = child.color;
        color.a *= visibility;
        child.renderer->material()->SetColor(color);
    }
}

}  // namespace ZeltoGame::Mono
