#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/ride/movement_comp.h"
#include "game/ride/player_comp.h"
#include "game/shared/level_state.h"
#include "integration/components/transform_comp.h"

namespace ZeltoGame::Systems {

/// Rides the character along the road every frame: `speed` * DTime::deltaTime further along the spline,
/// one unit above it along its up vector (the rotation is left alone). Once the level has failed it
/// switches itself off before moving anything; a completed level rides on.
class MovementSystem final : public Zelto::Ecs::System {
  public:
    /// Twice the character's height above the road.
    static constexpr float RoadHeight = 2.0f;
    /// The road's width; nothing computes with it.
    static constexpr float RoadWidth = 8.0f;

    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::PlayerComp, Zelto::ZeltoEcsIntegration::Components::TransformComp,
                           Components::MovementComp>>
        movingPlayerFilter{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    void Update() override;
};

}  // namespace ZeltoGame::Systems
