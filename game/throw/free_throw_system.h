#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector3.h"
#include "game/throw/free_throw_comp.h"
#include "game/throw/newspaper_comp.h"
#include "integration/components/rigidbody_comp.h"

namespace ZeltoGame::Systems {

/// Flies every thrown newspaper along its arc in the fixed step: the kinematic body is moved to the
/// arc's point for the flight time passed, and once the flight time has run out (the body then stands
/// exactly at the arc's end) it is handed to the physics engine: dynamic, continuous collision
/// detection, the hand-over velocity, and destroyed once it leaves the camera's view.
class FreeThrowSystem final : public Zelto::Ecs::System {
  public:
    /// What the hand-over multiplies the last step's horizontal displacement by. It is not divided by
    /// the step length, so the newspaper goes on slower than it flew; the game was tuned with this.
    static constexpr float HandOverDisplacementFactor = 30.0f;

    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::NewspaperComp, Zelto::ZeltoEcsIntegration::Components::RigidbodyComp,
                           Components::FreeThrowComp>>
        freeThrowFilter{this};

    void FixedUpdate() override;

    /// The velocity a newspaper is handed over with at `target`, the arc's end, having started the
    /// last step at `lastPos` after `elapsed` seconds of flight: the arc's vertical speed there, and
    /// the last step's horizontal displacement times HandOverDisplacementFactor.
    [[nodiscard]] static Engine::Vector3 HandOverVelocity(Engine::Vector3 target, Engine::Vector3 lastPos,
                                                          float initVelY, float elapsed) noexcept;

  private:
    void HandleFreeThrow() const;
};

}  // namespace ZeltoGame::Systems
