#pragma once

#include "ecs/world/world.h"

namespace ZeltoGame {

/// Requests of the level's end, taken up by PrototypeSystem in the frame they are made.
class PrototypeUtils {
  public:
    PrototypeUtils() = delete;

    /// A completion request acting after `delay` seconds, on a new entity of `world`.
    static void LevelCompleted(Zelto::Ecs::World& world, float delay);
    /// A failure request acting after `delay` seconds, on a new entity of `world`.
    static void LevelFailed(Zelto::Ecs::World& world, float delay);
    /// Loads the current level again.
    static void RestartLevel();
};

}  // namespace ZeltoGame
