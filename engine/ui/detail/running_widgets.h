#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"
#include "engine/scene/scene_listener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_widgets.h"

#include <vector>

namespace Engine::detail {

/// The canvases, sliders and drawn widgets that run, kept up to date from the scenes' reactions
/// (started, stopped, destroyed) and put in scene order again only when the hierarchy changed, so that
/// the interface's work each frame costs what the interface holds rather than what the scenes hold.
/// What it gives is what the scene-wide searches would find: running, on an object active in the
/// hierarchy, in scene order.
class RunningWidgets final : public SceneListener {
  public:
    /// Starts listening, once for the program. Every Canvas, Slider and Graphic calls it when it is
    /// made, so it listens before any of them can start running.
    static void Listen();

    /// The running canvases, in scene order.
    [[nodiscard]] static std::vector<Ref<Canvas>> Canvases();
    /// The running sliders, in scene order.
    [[nodiscard]] static std::vector<Ref<Slider>> Sliders();
    /// The running widgets that have a rectangle transform and an enabled canvas above them, with
    /// their root canvases, back to front (root canvases by sorting order, then scene order); the
    /// rectangles are not worked out.
    [[nodiscard]] static std::vector<DrawnWidget> BackToFront();

    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;
    void OnBehaviourDestroyed(Behaviour& behaviour) override;

  private:
    /// Follows canvases, sliders and widgets only.
    RunningWidgets();
};

}  // namespace Engine::detail
