#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/behaviour.h"

#include <string>

namespace ZeltoGame::Mono {

/// Keeps a floating text wholly on the screen and clear of the scene, on the root of the feedback
/// text's template. After every frame's camera move it shows `label` (a text on a child of its
/// object) as the main camera would see it at the object's place, moved in from the screen's edges as
/// far as it would stick out, `edgeBand` of the screen's width and height kept clear; and it draws it
/// `drawDistance` before the camera, scaled so that it looks the same, so that no house or crate
/// standing in the way hides a part of it. The object keeps its own place (where the text rises and
/// fades); only the label's object moves. The label shows from its first fitted frame on.
class KeepOnScreenMono final : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::TextMesh> label;
    float edgeBand = 0.02f;
    float drawDistance = 5.0f;
    ZELTO_REFLECT(KeepOnScreenMono, (), (label, edgeBand, drawDistance))

    /// The load-time check: the label is set, on a child of the object, the band leaves room and the
    /// distance lies before the camera (Engine::ContentError otherwise).
    static void CheckContent(KeepOnScreenMono& keep);

    /// The world size of `text`'s lines (the widest line by their height), its outline included, before
    /// its object's scale, as the world's text is drawn.
    [[nodiscard]] static Engine::Vector2 BlockSize(const Engine::TextMesh& text);
    /// Where a block of `size`, facing along the world's -z and centred at `centre`, lies wholly within
    /// `camera`'s view with `edgeBand` of it kept clear on every side: `centre` when it does already,
    /// else `centre` moved along the camera's right and up (so at the same depth) as far as needed. A
    /// block too wide or too tall for the room left is centred on that axis.
    [[nodiscard]] static Engine::Vector3 Fit(const Engine::Camera& camera, Engine::Vector3 centre,
                                             Engine::Vector2 size, float edgeBand);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    /// The text last measured and its size.
    std::string measured_;
    Engine::Vector2 size_;
};

}  // namespace ZeltoGame::Mono
