#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector3.h"
#include "game/ride/player_comp.h"
#include "game/shared/level_state.h"
#include "game/targets/pointer_comp.h"
#include "integration/components/transform_comp.h"

namespace ZeltoGame::Systems {

/// Target markers and misses, each frame until the level is over (then it switches itself off and the
/// markers stay as they are). A target not done that the player has reached or passed along world z
/// is done and costs Constants::HitPoint, with the floating text at MissTextOffset from the player;
/// then only the marker of the nearest target strictly ahead that is not done is shown (of equally
/// near ones the earlier row), every other marker hidden.
class PointerSystem final : public Zelto::Ecs::System {
  public:
    /// Where a miss's floating text shows, from the player's position.
    static constexpr Engine::Vector3 MissTextOffset{0.0f, 5.0f, 8.0f};

    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::PlayerComp, Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        playerFilter{this};
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::PointerComp, Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        pointerFilter{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    void Update() override;
};

}  // namespace ZeltoGame::Systems
