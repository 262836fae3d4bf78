#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ZeltoGame::Mono {

/// Fades out the direct children of its object that the main camera shows under the HUD's top band,
/// so a long aim's preview dots sink under the buttons and the progress bar instead of running on
/// behind them. A child at `hudBand` of the screen's height from the top or higher is invisible, one
/// `fadeBand` lower or below that shows its material's own alpha, in between it fades linearly. It
/// changes only the alpha of the children's own material copies, not where they are or whether they
/// show.
class FadeUnderHudMono final : public Engine::Behaviour {
  public:
    float hudBand = 0.13f;
    float fadeBand = 0.06f;
    ZELTO_REFLECT(FadeUnderHudMono, (), (hudBand, fadeBand))

    /// The load-time check: both bands lie within the screen (Engine::ContentError otherwise).
    static void CheckContent(FadeUnderHudMono& fade);

    /// How much of a child's alpha shows at `fromTop` of the screen's height below its top edge.
    [[nodiscard]] float Visibility(float fromTop) const;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    struct Faded {
        Engine::Ref<Engine::Renderer> renderer;
        Engine::Color color;
        float visibility = 1.0f;
    };
    std::vector<Faded> faded_;
};

}  // namespace ZeltoGame::Mono
