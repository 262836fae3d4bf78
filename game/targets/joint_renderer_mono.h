#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::Mono {

/// A line from its object to `connectedPlatform`, redrawn every frame on the line renderer of the same
/// object, with two wobbling variants drawn on request. No level carries one.
class JointRendererMono final : public Engine::Behaviour {
  public:
    /// The wobble's period, seconds.
    static constexpr float JiggleDuration = 0.25f;

    Engine::Ref<Engine::Transform> connectedPlatform;
    ZELTO_REFLECT(JointRendererMono, (), (connectedPlatform))

    /// A line of max(3, 4 * length) points from `startPos` to `endPos`, bowed sideways (world right)
    /// by a sine wave that is strongest in the middle. The wobble timer advances one frame time per
    /// point and starts again afterwards, so equal calls draw equal shapes.
    void UpdateLine(Engine::Vector3 startPos, Engine::Vector3 endPos);
    /// As UpdateLine, a wobble that fades to a tenth over the timer's period as the calls go on.
    void UpdateLineAfterHit(Engine::Vector3 startPos, Engine::Vector3 endPos);

    [[nodiscard]] const ZeltoLib::Utils::Timer& jiggleTimer() const noexcept { return jiggleTimer_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Engine::Ref<Engine::LineRenderer> lineRenderer_;
    ZeltoLib::Utils::Timer jiggleTimer_{JiggleDuration};
};

}  // namespace ZeltoGame::Mono
