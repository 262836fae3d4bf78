#pragma once

#include "ecs/world/world.h"
#include "engine/math/vector3.h"
#include "game/ride/player_comp.h"

namespace ZeltoGame::SharedData {

/// The one way the player's progress changes.
class UIChanger {
  public:
    UIChanger() = delete;

    /// A hit (`point` > 0) or a miss (`point` < 0) at `hitPoint`: shows a floating text there (a copy
    /// of the level's `TemplateReferences::progressTextEntity`, with a hit or a missed message), then,
    /// unless the progress already stands at its bound in that direction (0, or the number of player
    /// templates N), changes `playerComp.progress` at once by `point` within 0..N and queues the
    /// slider's change for PlayerUISystem on an entity of its own: from the fraction of the old
    /// progress to the fraction of the new one, a whole number reading as a full bar after a gain and
    /// an empty one after a loss. The level's TemplateReferences is the first active one in the scene.
    ///
    /// Makes entities but never a PlayerComp, so `playerComp` stays where it is.
    static void ChangeUI(Zelto::Ecs::World& world, Components::PlayerComp& playerComp, float point,
                         Engine::Vector3 hitPoint);
};

}  // namespace ZeltoGame::SharedData
