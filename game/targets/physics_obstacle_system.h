#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector3.h"
#include "game/ride/player_comp.h"
#include "game/shared/level_state.h"
#include "game/targets/physics_obstacle_comp.h"
#include "game/targets/pointer_comp.h"
#include "integration/components/transform_comp.h"
#include "integration/components/trigger_entered_event_comp.h"

namespace ZeltoGame::Systems {

/// Obstacles, each frame: the first contact of a standing obstacle's trigger that is a thrown newspaper
/// or the player (ContactRule; the obstacle's own colliders left out, the newspaper test first)
/// decides. A newspaper knocks it away and raises the progress by Constants::HitPoint; a character
/// of progress above SmashProgress knocks it away without scoring; any other character crashes and
/// fails the level after FailureDelay, leaving the obstacle standing.
class PhysicsObstacleSystem final : public Zelto::Ecs::System {
  public:
    /// Seconds between a crash and the failure it requests.
    static constexpr float FailureDelay = 1.0f;
    /// The progress a character must exceed to knock an obstacle away by riding into it.
    static constexpr float SmashProgress = 2.0f;
    /// The explosion that knocks each piece away, centred on the contact's collider.
    static constexpr float KnockAwayForce = 0.000025f;
    static constexpr float KnockAwayRadius = 5.0f;

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<
        Components::PhysicsObstacleComp, Zelto::ZeltoEcsIntegration::Components::TransformComp,
        Components::PointerComp, Zelto::ZeltoEcsIntegration::Components::TriggerEnteredEventComp>>
        triggeredObstacleFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::PlayerComp>> playerFilter{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    void Update() override;

  private:
    /// Every body on the obstacle's object and below it goes, with its subtree, to the layer
    /// "NonVisible" and takes the explosion from `contactPosition`.
    static void KnockAway(const Engine::Ref<Engine::Transform>& obstacle, Engine::Vector3 contactPosition);
};

}  // namespace ZeltoGame::Systems
